#pragma once
// The About box: a small fixed dialog that names the program's task and
// version. Created once at start, hidden; each About command shows the same
// box modally again. Nothing writes to it: its texts are fixed.
#include <QDialog>

class QLabel;

namespace ui {

class BitmapButton;
class Panel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Modal results, as the layout's toolkit numbers them.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box modally; returns mrOk for OK, Enter or Esc and mrCancel
    // for the close box. The box is hidden again, not destroyed.
    int ShowModal();

    Panel *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *CreditLabel;
    QLabel *Label1;
    QLabel *Label2;
    BitmapButton *BitBtnOK;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Version1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    // The close box (and anything else that rejects the dialog): cancel.
    void reject() override;
};

} // namespace ui
