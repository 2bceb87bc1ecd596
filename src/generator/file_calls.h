// file_calls.h -- the file operations of the pair writer that the system does its own way: POSIX
// calls in the Linux build (file_calls_posix.cpp), the C runtime's in the Windows one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace generator {

// A new file open for writing; -1 with errno set when it cannot be made or the name is taken.
int CreateNewFile(const std::filesystem::path& path);

// Writes all `count` bytes at the file's position, or at `offset`; false with errno set.
bool WriteAll(int fd, const uint8_t* bytes, std::size_t count);
bool WriteAt(int fd, int64_t offset, const uint8_t* bytes, std::size_t count);

// Waits until what was written to `fd` is on disk, then closes it. False with errno set.
bool SyncAndClose(int fd);

void CloseFile(int fd);

// The renames in `directory` reach the disk too, where the system can be asked for that, so a
// crash just after leaves the new pair under its names.
void SyncFolder(const std::filesystem::path& directory);

// A file size limit fails the write rather than ending the process, where there is such a limit.
void FailWritesBeyondFileSizeLimit();

int ProcessId();

}  // namespace generator
