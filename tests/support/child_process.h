#pragma once

#include <functional>

// Runs the body in a forked child and gives its exit code, or 128 + the signal that ended it.
// The child must not touch the parent's threads: call synchronous code only.
int runInChild(const std::function<int()>& body);

// Inside a child: writes past this many bytes fail with EFBIG instead of raising SIGXFSZ.
void limitFileSize(long bytes);

// Inside a child: the address space is capped, so a large allocation fails.
void limitMemory(long bytes);
