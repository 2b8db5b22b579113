// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the game: from SIGUSR2 on, every allocation through operator new is refused as
// when the system has no memory left. The program's new handler is called until it ends the
// program or returns with room made; with no handler, std::bad_alloc is thrown.

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> refusing{false};

void refuseFromNowOn(int)
{
    refusing = true;
}

__attribute__((constructor)) void waitForTheSignal()
{
    struct sigaction action {};
    action.sa_handler = refuseFromNowOn;
    sigaction(SIGUSR2, &action, nullptr);
}

} // namespace

void *operator new(std::size_t size)
{
    for (;;) {
        if (!refusing)
            if (void *block = std::malloc(size == 0 ? 1 : size))
                return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void *block) noexcept
{
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}
