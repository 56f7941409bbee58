#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace UmlBridge {

// Work cut into runs that helper threads make in any order and the calling
// thread takes in their order: `make(run, slot)` runs on a helper (or on the
// calling thread, which makes runs too while the one it waits for is not
// made), `take(run, slot)` on the calling thread once the run is made; `take`
// returns false to stop, the runs not taken yet then left undone. A run is
// made in the slot that the run as many slots before it left, once that one
// was taken: the memory held stays that of a few runs. Slots are made once,
// default constructed, and keep what a run leaves in them for the next.
//
// Returns false, having made and taken nothing, when no helper thread could
// be started: the caller then does the work itself.
template<typename Slot, typename Make, typename Take>
bool runInOrder(std::size_t runCount, unsigned helpers, Make make, Take take)
{
    struct Shared
    {
        std::vector<std::unique_ptr<Slot>> slots;
        std::vector<std::size_t> madeRun; // of each slot
        std::mutex mutex;
        std::condition_variable made;
        std::condition_variable freed;
        std::size_t next = 0;  // the next run to make
        std::size_t taken = 0; // runs taken
        bool stopped = false;
    } shared;
    constexpr std::size_t NoRun = std::size_t(-1);
    for (unsigned slot = 0; slot < 2 * helpers; ++slot)
        shared.slots.push_back(std::make_unique<Slot>());
    shared.madeRun.assign(shared.slots.size(), NoRun);

    // Whether a run may be started now: its slot is free.
    const auto startable = [&shared, runCount] {
        return shared.next < runCount && shared.next < shared.taken + shared.slots.size();
    };
    // Makes the run taken off the list (under the lock, released meanwhile) and tells it is made.
    const auto makeNext = [&shared, &make](std::unique_lock<std::mutex> &lock) {
        const std::size_t run = shared.next++;
        const std::size_t slot = run % shared.slots.size();
        lock.unlock();
        make(run, *shared.slots[slot]);
        lock.lock();
        shared.madeRun[slot] = run;
        shared.made.notify_all();
    };
    const auto work = [&shared, &startable, &makeNext, runCount] {
        std::unique_lock<std::mutex> lock(shared.mutex);
        for (;;) {
            shared.freed.wait(lock, [&shared, &startable, runCount] {
                return shared.stopped || shared.next >= runCount || startable();
            });
            if (shared.stopped || shared.next >= runCount)
                return;
            makeNext(lock);
        }
    };
    std::vector<std::thread> threads;
    try {
        for (unsigned helper = 0; helper < helpers; ++helper)
            threads.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer helpers than asked for do the same work.
    }
    const auto stop = [&shared, &threads] {
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            shared.stopped = true;
        }
        shared.freed.notify_all();
        for (std::thread &thread : threads)
            thread.join();
    };
    if (threads.empty())
        return false;

    for (std::size_t run = 0; run < runCount; ++run) {
        const std::size_t slot = run % shared.slots.size();
        {
            // Rather than wait while helpers are busy or not running, the calling thread makes runs too.
            std::unique_lock<std::mutex> lock(shared.mutex);
            while (shared.madeRun[slot] != run) {
                if (startable())
                    makeNext(lock);
                else
                    shared.made.wait(lock);
            }
        }
        const bool goOn = take(run, *shared.slots[slot]);
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            ++shared.taken;
        }
        shared.freed.notify_all();
        if (!goOn)
            break;
    }
    stop();
    return true;
}

} // namespace UmlBridge
