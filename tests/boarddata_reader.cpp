// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the table named on the command line as the C++ tests read board.tsv, and prints how many
// rows it holds, so that the readers' test can hand boarddata.h a broken table.

#include <cstdio>

static const char *tablePath = nullptr;
#define DRUV_BOARD_TSV tablePath
#include "boarddata.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TABLE\n", argv[0]);
        return 2;
    }
    tablePath = argv[1];
    std::printf("%zu\n", boarddata::all().size());
    return 0;
}
