#pragma once
// The walls the reader puts up around itself before it reads a file: no file
// may be created, changed or deleted (reading stays allowed, so a model's
// `table ... IN` still reads its data), and the limits of memory and
// processor time. Linux only; no Qt, no GLPK.
namespace reader {

struct Walls {
    bool landlock = false; // the kernel's Landlock: no write right anywhere
    bool seccomp = false;  // a system-call filter: no open for writing, rename, unlink, mkdir, truncate, ...
    bool any() const { return landlock || seccomp; }
};

// Takes the rights away for good, for this process and whatever it starts.
// Each wall that the kernel (or a container) refuses is simply not there;
// the tests leave out Landlock, or both, to play such a kernel.
Walls raiseWalls(bool withSeccomp = true, bool withLandlock = true);

// Address space in MiB, processor time in seconds (SIGXCPU at the limit, the
// kill a second later) and no core file. False if the kernel refused one.
bool setLimits(long memoryMiB, long seconds);

// Every descriptor from 3 up closed: whatever the starting process left
// open stays out of reach of the walls, which only guard new opens.
void closeInheritedFiles();

} // namespace reader
