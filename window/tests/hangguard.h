// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef HANGGUARD_H
#define HANGGUARD_H

// How long a test waits for what comes at once on a machine that is not stuck: a window made
// active, a box that opens. Only a guard against a hang, never a measure: a busy machine takes
// its time, and a wait ends as soon as what it waits for is there.
constexpr int HangGuardMs = 60000;

#endif // HANGGUARD_H
