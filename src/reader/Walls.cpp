#include "reader/Walls.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace reader {

namespace {

// Landlock: every right that changes the file system is handled and none is
// granted, so none is had anywhere; reading and executing are not handled
// and stay as they were. Newer kernels know more rights (renaming across
// folders, truncation, the network); the ruleset asks for those its kernel
// knows.
// Debian 12's kernel headers know Landlock's first two versions; the later
// rights have fixed numbers in the kernel's interface.
struct RulesetAttr {
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0; // from version 4
};
constexpr std::uint64_t AccessFsRefer = 1ull << 13;    // version 2
constexpr std::uint64_t AccessFsTruncate = 1ull << 14; // version 3
constexpr std::uint64_t AccessNetBindTcp = 1ull << 0;  // version 4
constexpr std::uint64_t AccessNetConnectTcp = 1ull << 1;

bool raiseLandlock()
{
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return false;
    RulesetAttr attr;
    attr.handledAccessFs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
                           | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
                           | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
                           | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    std::size_t size = sizeof(std::uint64_t);
    if (abi >= 2) attr.handledAccessFs |= AccessFsRefer;
    if (abi >= 3) attr.handledAccessFs |= AccessFsTruncate;
    if (abi >= 4) {
        attr.handledAccessNet = AccessNetBindTcp | AccessNetConnectTcp;
        size = sizeof attr;
    }
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attr, size, 0);
    if (ruleset < 0) return false;
    const bool done =
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, int(ruleset), 0) == 0;
    close(int(ruleset));
    return done;
}

// The filter when Landlock is missing (and beside it when not: it also keeps
// a file's mode, owner and times as they are). Its rules, in order:
//   another architecture's calls, and x32's numbers:     refused (EACCES)
//   open, openat with O_WRONLY, O_RDWR, O_CREAT, O_TRUNC or O_APPEND: refused
//   openat2 (its flags out of the filter's reach):       ENOSYS (libc falls back to openat)
//   the calls that make, rename, delete or change files: refused
//   everything else:                                     allowed
#define ST_ALLOW BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)
#define ST_REFUSE(err) BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ((err)&SECCOMP_RET_DATA))

bool raiseSeccomp()
{
    constexpr std::uint32_t writeFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;
    static const int denied[] = {SYS_creat,
                                 SYS_rename,
                                 SYS_renameat,
                                 SYS_renameat2,
                                 SYS_unlink,
                                 SYS_unlinkat,
                                 SYS_rmdir,
                                 SYS_mkdir,
                                 SYS_mkdirat,
                                 SYS_truncate,
                                 SYS_ftruncate,
                                 SYS_link,
                                 SYS_linkat,
                                 SYS_symlink,
                                 SYS_symlinkat,
                                 SYS_mknod,
                                 SYS_mknodat,
                                 SYS_chmod,
                                 SYS_fchmod,
                                 SYS_fchmodat,
                                 SYS_chown,
                                 SYS_fchown,
                                 SYS_lchown,
                                 SYS_fchownat,
                                 SYS_utime,
                                 SYS_utimes,
                                 SYS_futimesat,
                                 SYS_utimensat,
                                 SYS_setxattr,
                                 SYS_lsetxattr,
                                 SYS_fsetxattr,
                                 SYS_removexattr,
                                 SYS_lremovexattr,
                                 SYS_fremovexattr,
                                 SYS_fallocate,
                                 SYS_io_uring_setup,
                                 SYS_open_by_handle_at,
                                 SYS_ptrace,
                                 SYS_process_vm_writev,
                                 SYS_mount,
                                 SYS_umount2};
    constexpr int deniedCount = int(sizeof denied / sizeof denied[0]);
    // Jump offsets count from the next instruction; the verdicts come last.
    // The program: [0] load arch, [1] check, [2] load nr, [3] x32, [4..] the
    // list, then open, openat, openat2, allow, the two flag checks, the verdicts.
    sock_filter f[64];
    int k = 0;
    const int total = 4 + deniedCount + 3 + 1 + 4 + 3;
    const auto at = [&](int target) { return std::uint8_t(target - k - 1); };
    const int Allow = total - 3, Refuse = total - 2, NoSys = total - 1;
    const int OpenCheck = 4 + deniedCount + 4, OpenAtCheck = OpenCheck + 2;
    f[k] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, at(Refuse)), ++k;
    f[k] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, at(Refuse), 0), ++k;
    for (int i = 0; i < deniedCount; ++i)
        f[k] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(denied[i]), at(Refuse), 0), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, at(OpenCheck), 0), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, at(OpenAtCheck), 0), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, at(NoSys), 0), ++k;
    f[k] = BPF_STMT(BPF_JMP | BPF_JA | BPF_K, std::uint32_t(at(Allow))), ++k;
    // open(path, flags): the flags are args[1]; openat(dir, path, flags): args[2].
    f[k] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, writeFlags, at(Refuse), at(Allow)), ++k;
    f[k] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), ++k;
    f[k] = BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, writeFlags, at(Refuse), at(Allow)), ++k;
    f[k] = ST_ALLOW, ++k;
    f[k] = ST_REFUSE(EACCES), ++k;
    f[k] = ST_REFUSE(ENOSYS), ++k;
    if (k != total) return false;
    sock_fprog program{std::uint16_t(k), f};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

} // namespace

Walls raiseWalls(bool withSeccomp, bool withLandlock)
{
    Walls w;
    w.landlock = withLandlock && withSeccomp && raiseLandlock();
    w.seccomp = withSeccomp && raiseSeccomp();
    return w;
}

bool setLimits(long memoryMiB, long seconds)
{
    const rlimit memory{rlim_t(memoryMiB) << 20, rlim_t(memoryMiB) << 20};
    const rlimit time{rlim_t(seconds), rlim_t(seconds) + 1};
    const rlimit noCore{0, 0};
    return setrlimit(RLIMIT_AS, &memory) == 0 && setrlimit(RLIMIT_CPU, &time) == 0
           && setrlimit(RLIMIT_CORE, &noCore) == 0;
}

void closeInheritedFiles()
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
#endif
    for (int fd = 3; fd < 65536; ++fd)
        close(fd);
}

} // namespace reader
