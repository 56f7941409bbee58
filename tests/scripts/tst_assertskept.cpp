// Which assertions the build keeps: `assert` in every build, Q_ASSERT in the
// checking build and in Debug builds (TARNEL_EXPECT_Q_ASSERT says which this
// build is). Given "assert" or "Q_ASSERT", the program breaks that kind on
// purpose: a kept assertion aborts, which the handler below turns into the exit
// status of what was expected, so that a build that silently drops either kind
// fails here instead of letting every other test run without its checks.
#include <QtGlobal>

#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

bool s_assertsKeptExpected = false;

void s_onAbort(int)
{
    static const char kept[] = "the assertion was kept and stopped the program\n";
    (void)!write(STDOUT_FILENO, kept, sizeof(kept) - 1);
    _exit(s_assertsKeptExpected ? 0 : 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "assert") != 0 && std::strcmp(argv[1], "Q_ASSERT") != 0)) {
        std::fprintf(stderr, "usage: %s assert|Q_ASSERT\n", argv[0]);
        return 2;
    }
    const bool qtKind = std::strcmp(argv[1], "Q_ASSERT") == 0;
    s_assertsKeptExpected = !qtKind || TARNEL_EXPECT_Q_ASSERT;
    std::signal(SIGABRT, s_onAbort);

    // Never true; argc keeps the compiler from deciding it.
    const bool holds = argc < 0;
    if (qtKind)
        Q_ASSERT(holds);
    else
        assert(holds);

    std::printf("the assertion was compiled out\n");
    return s_assertsKeptExpected ? 1 : 0;
}
