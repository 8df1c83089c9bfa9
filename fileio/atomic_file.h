// Writing whole files so that each is either the complete new content or left as it was, alone or
// as a set that is written all or not at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Writes content to path through a temporary file beside it and a rename over the target, so that
// readers see either the old file or the whole new one. Returns nothing on success, else the errno
// of the failure; no temporary file is left behind either way.
//
// - A file the user made read-only is left alone (EACCES).
// - A rewritten file keeps its permission bits; a new file gets those of any new file (umask).
// - A symbolic link stays: the file it leads to is replaced, its temporary made in that file's
//   folder.
// - An existing writable file in a folder that allows no new file is truncated and written in
//   place instead; only then can a failure part way leave the file short.
// - A character device or a FIFO (/dev/null, a named pipe) is written straight into, never
//   replaced; opening a FIFO waits for its reader, as any writer's does.
// - A folder is refused with EISDIR, a socket or a block device (a disk) with ENOTSUP.
std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content);

// Whether path can take a new file's content, checked without writing anything: nothing, or the
// errno WriteFileAtomically would give (a refused kind, a missing or read-only folder, a read-only
// file). A check passed may still fail to write (a full disk).
std::optional<int> CheckWriteTarget(const std::string& path);

struct FileToWrite {
  std::string path;
  std::string content;
};

struct FileWriteFailure {
  std::string path;
  int error = 0;
};

// Writes every file as WriteFileAtomically does, all or none: the new contents wait in temporary
// files until every one is written, the devices and FIFOs are written next, and the renames come
// last; after a failure the temporaries are removed, and so is any file this call created before
// it. Returns the first failure.
std::optional<FileWriteFailure> WriteFilesAtomically(const std::vector<FileToWrite>& files);

// Whether two paths name one file: the same existing file (links followed), or the same path
// when the file does not exist yet.
bool SameWriteTarget(const std::string& a, const std::string& b);

// Whether a path is this process's standard output reached by name (/dev/stdout, /proc/self/fd/1,
// the terminal or pipe it is): what goes there runs together with anything else printed.
bool NamesStandardOutput(const std::string& path);

// The system's reason for a failed write, in Russian for the common cases (no such folder,
// permission denied, disk full, read-only file system, ...), else the C library's text.
std::string WriteFailureReason(int error);
