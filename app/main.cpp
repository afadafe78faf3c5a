/*
 * Passes the arguments to appMain and its status to the system.
 */
#include "app_main.h"

int main(int argc, char** argv) {
    return dig::appMain(argc, argv);
}
