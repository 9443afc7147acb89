/*
 * Passes the command line to ui::runApplication and returns its result.
 */
#include "ui/Application.h"

int main(int argc, char *argv[]) { return ui::runApplication(argc, argv); }
