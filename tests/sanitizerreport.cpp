// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the one fault named on the command line, of a kind the sanitizer build's tests are meant
// to fail on, and says so if it runs on past it.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Where the leaked block was kept: a global the optimiser must write, so the block is
// reachable until the pointer is dropped.
void *volatile kept = nullptr;

int main(int argc, char **argv)
{
    const std::string_view fault = argc == 2 ? argv[1] : "";
    volatile int largest = INT_MAX;
    volatile int eight = 8;
    if (fault == "signed-overflow") {
        volatile int sum = largest + argc;
        (void)sum;
    } else if (fault == "shift-past-width") {
        volatile int shifted = 1 << (eight * 4);
        (void)shifted;
    } else if (fault == "heap-overflow") {
        char *block = new char[eight];
        volatile char past = block[eight];
        (void)past;
        delete[] block;
    } else if (fault == "leak") {
        kept = std::malloc(4096);
        kept = nullptr;
    } else {
        std::fprintf(stderr, "usage: %s signed-overflow|shift-past-width|heap-overflow|leak\n",
                     argv[0]);
        return 2;
    }
    std::printf("ran on past the %s\n", argv[1]);
    return 0;
}
