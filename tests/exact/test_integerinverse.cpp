// The exact inverse of an integer matrix by residues: B adj(B) = det(B) I
// checked in integers, det(B) against a fraction-free elimination of the
// test's own; singular matrices refused, also when every row is non-zero;
// determinants divisible by the primes the method works with first.
#include <QtTest/QTest>

#include <gmpxx.h>

#include <random>
#include <vector>

#include "exact/IntegerInverse.h"

namespace {

using Matrix = std::vector<mpz_class>; // m by m, row after row

// Bareiss's fraction-free elimination: every division is exact.
mpz_class determinant(Matrix a, int m)
{
    auto at = [&](int r, int c) -> mpz_class & { return a[std::size_t(r * m + c)]; };
    mpz_class previous = 1;
    int sign = 1;
    for (int k = 0; k < m; ++k) {
        int p = k;
        while (p < m && at(p, k) == 0)
            ++p;
        if (p == m) return 0;
        if (p != k) {
            for (int c = 0; c < m; ++c)
                std::swap(at(p, c), at(k, c));
            sign = -sign;
        }
        for (int r = k + 1; r < m; ++r) {
            for (int c = k + 1; c < m; ++c) {
                at(r, c) = at(r, c) * at(k, k) - at(r, k) * at(k, c);
                mpz_divexact(at(r, c).get_mpz_t(), at(r, c).get_mpz_t(), previous.get_mpz_t());
            }
            at(r, k) = 0;
        }
        previous = at(k, k);
    }
    return sign * at(m - 1, m - 1);
}

// The primes just below 2^62, the first the method takes.
const mpz_class P1 = (mpz_class(1) << 62) - 57;
const mpz_class P2 = (mpz_class(1) << 62) - 87;

Matrix diagonal(std::vector<mpz_class> d)
{
    const int m = int(d.size());
    Matrix a(std::size_t(m * m), 0);
    for (int i = 0; i < m; ++i)
        a[std::size_t(i * m + i)] = d[std::size_t(i)];
    return a;
}

// Random entries of `bits` bits and either sign, every `zeroEvery`-th zero.
Matrix random(int m, int bits, unsigned seed, int zeroEvery = 0)
{
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(seed);
    Matrix a;
    for (int k = 0; k < m * m; ++k) {
        mpz_class v = rng.get_z_bits(bits);
        if (k % 2) v = -v;
        if (zeroEvery && k % zeroEvery == 0) v = 0;
        a.push_back(v);
    }
    return a;
}

} // namespace

Q_DECLARE_METATYPE(Matrix)

class TestIntegerInverse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mpz_probab_prime_p(P1.get_mpz_t(), 25) != 0);
        QVERIFY(mpz_probab_prime_p(P2.get_mpz_t(), 25) != 0);
    }

    void inverse_data()
    {
        QTest::addColumn<Matrix>("a");
        QTest::addColumn<int>("m");
        // clang-format off
        QTest::newRow("1 by 1, negative") << Matrix{-7} << 1;
        QTest::newRow("2 by 2") << Matrix{2, 1, 5, 3} << 2;
        QTest::newRow("a row swap first") << Matrix{0, 1, 1, 0} << 2;
        QTest::newRow("det = the first prime") << diagonal({P1, 1, 1}) << 3;
        QTest::newRow("det = the first two primes") << diagonal({P1, P2, 3}) << 3;
        QTest::newRow("det = -first prime, dense") << Matrix{P1, 1, 0, 0, 1, 0, 0, 0, -1} << 3;
        QTest::newRow("12 by 12, 80-bit entries") << random(12, 80, 1) << 12;
        QTest::newRow("30 by 30, sparse, 20-bit entries") << random(30, 20, 2, 7) << 30;
        QTest::newRow("40 by 40, 300-bit entries") << random(40, 300, 3) << 40;
        // clang-format on
    }
    void inverse()
    {
        QFETCH(Matrix, a);
        QFETCH(int, m);
        const auto inverse = exact::invertInteger(a, m);
        QVERIFY(inverse.has_value());
        QCOMPARE(inverse->det, determinant(a, m));
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < m; ++c) {
                mpz_class sum = 0;
                for (int k = 0; k < m; ++k)
                    sum += a[std::size_t(r * m + k)] * inverse->adj(k, c);
                QVERIFY2(sum == (r == c ? inverse->det : mpz_class(0)),
                         qPrintable(QString("B adj(B) at %1, %2").arg(r).arg(c)));
            }
        }
    }

    void singular_data()
    {
        QTest::addColumn<Matrix>("a");
        QTest::addColumn<int>("m");
        Matrix large = random(40, 30, 5); // its primes on two threads
        for (int c = 0; c < 40; ++c)
            large[std::size_t(39 * 40 + c)] = 3 * large[std::size_t(c)];
        Matrix twice = random(10, 90, 4);
        for (int c = 0; c < 10; ++c) // row 7 = row 2 + row 5
            twice[std::size_t(70 + c)] = twice[std::size_t(20 + c)] + twice[std::size_t(50 + c)];
        // clang-format off
        QTest::newRow("zero") << Matrix{0} << 1;
        QTest::newRow("a zero column") << Matrix{1, 0, 2, 0} << 2;
        QTest::newRow("two equal rows") << Matrix{1, 2, 3, 4, 5, 6, 1, 2, 3} << 3;
        QTest::newRow("a row the sum of two, 90-bit entries") << twice << 10;
        QTest::newRow("rank 1, entries the first prime") << Matrix{P1, P1, P1, P1} << 2;
        QTest::newRow("40 by 40, the last row thrice the first") << large << 40;
        // clang-format on
    }
    void singular()
    {
        QFETCH(Matrix, a);
        QFETCH(int, m);
        QCOMPARE(determinant(a, m), mpz_class(0));
        QVERIFY(!exact::invertInteger(a, m).has_value());
    }
};

QTEST_APPLESS_MAIN(TestIntegerInverse)
#include "test_integerinverse.moc"
