// Stands in for a simulator that runs, in tests of the running check: waits until the test
// ends it, two minutes at most. Given "--end-with-parent <process number>" on Linux it also
// ends with that process, its parent, so a script's child does not outlive the script that
// the test ends.
// Plain C++ without Qt, so that a copy of it runs from any folder.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

int main(int argc, char **argv)
{
#ifdef __linux__
    if (argc > 2 && std::strcmp(argv[1], "--end-with-parent") == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != std::atoi(argv[2]))  // the parent ended before it was asked to end this one too
            return 0;
    }
#else
    (void)argc;
    (void)argv;
#endif
    std::this_thread::sleep_for(std::chrono::minutes(2));
}
