// Worker threads start, can be waited for and are released; the recursive mutex counts its depth.
#include "Mutex.h"
#include "Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace
{
struct Job
{
    std::atomic<bool> Release{true}; // the job returns once this is set
    std::atomic<bool> Done{false};
    int Input = 0;
    int Output = 0;
};

int RunJob(void* data)
{
    auto* job = static_cast<Job*>(data);
    while (!job->Release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    job->Output = job->Input * 2;
    job->Done.store(true);
    return 7;
}

int MappingCount()
{
    std::ifstream maps("/proc/self/maps");
    int lines = 0;
    for (std::string line; std::getline(maps, line);)
        ++lines;
    return lines;
}

void WaitUntil(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 5000 && !flag.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

TEST(Thread, RunsTheFunctionWithItsDataAndWaitReturnsAfterIt)
{
    Job job;
    job.Input = 21;
    Thread thread("test job", RunJob, &job);
    ASSERT_NE(thread.PHandle, nullptr);
    thread.Wait();
    EXPECT_TRUE(job.Done.load());
    EXPECT_EQ(job.Output, 42);
    thread.Wait(); // a second wait has nothing left to wait for
}

TEST(Thread, AFailedStartKeepsANullHandleAndWaitReturnsAtOnce)
{
    Thread thread("no job", nullptr, nullptr);
    EXPECT_EQ(thread.PHandle, nullptr);
    thread.Wait();
}

TEST(Thread, DestroyingDoesNotWaitForTheJob)
{
    Job job;
    job.Release.store(false);
    {
        Thread thread("held job", RunJob, &job);
        ASSERT_NE(thread.PHandle, nullptr);
    } // must return although the job is still held
    EXPECT_FALSE(job.Done.load());
    job.Release.store(true);
    WaitUntil(job.Done);
    EXPECT_TRUE(job.Done.load());
}

TEST(Thread, FinishedThreadsThatAreDeletedDoNotPileUp)
{
    // A thread that is neither joined nor detached keeps its stack mapped after it returns;
    // a turn after turn of such jobs would grow the process's mappings without end.
    constexpr int kJobs = 100;
    auto runOne = []
    {
        Job job;
        auto* thread = new Thread("turn", RunJob, &job);
        WaitUntil(job.Done);
        delete thread;
    };
    runOne(); // let the first thread's stack enter the library's cache
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int before = MappingCount();
    for (int i = 0; i < kJobs; ++i)
        runOne();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LT(MappingCount() - before, kJobs / 2);
}

TEST(Mutex, LockedTwiceByOneThreadNeedsTwoUnlocksBeforeOthersGetIt)
{
    Mutex mutex;
    ASSERT_NE(mutex.PRecord, nullptr);
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock()); // the holder may take it again
    EXPECT_EQ(mutex.Depth(), 2);

    auto otherThreadGetsIt = [&mutex]
    {
        bool got = false;
        std::thread other(
            [&]
            {
                got = mutex.TryLock();
                if (got) mutex.Unlock();
            });
        other.join();
        return got;
    };
    EXPECT_FALSE(otherThreadGetsIt());
    EXPECT_EQ(mutex.Depth(), 2); // a failed TryLock leaves the depth alone
    mutex.Unlock();
    EXPECT_EQ(mutex.Depth(), 1);
    EXPECT_FALSE(otherThreadGetsIt());
    mutex.Unlock();
    EXPECT_EQ(mutex.Depth(), 0);
    EXPECT_TRUE(otherThreadGetsIt());
}

TEST(Mutex, LockWaitsForTheHolder)
{
    Mutex mutex;
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread holder(
        [&]
        {
            mutex.Lock();
            holding.store(true);
            WaitUntil(release);
            mutex.Unlock();
        });
    WaitUntil(holding);
    std::atomic<bool> acquired{false};
    std::thread waiter(
        [&]
        {
            mutex.Lock();
            acquired.store(true);
            EXPECT_EQ(mutex.Depth(), 1);
            mutex.Unlock();
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(acquired.load());
    release.store(true);
    holder.join();
    waiter.join();
    EXPECT_TRUE(acquired.load());
}
