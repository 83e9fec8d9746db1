// The steps under the game's saves: where a file really lives, the names of
// the game's own temporary files, and replacing a file by way of one.
//
// Every file the game makes only for a moment carries "orbalune" and the
// number of the process that made it in its name, a name no person would
// pick:
//   "<file>.orbalune-tmp-<process>-<six letters or digits>"  a new file being
//       written, renamed over <file> once it is whole (or a pair list being
//       written, renamed to its name once it is whole);
//   "<file>.orbalune-pair-<process>"  the list of the new files of a save
//       whose files must change together (the suspend save and the ranking;
//       core/pair_list.h).
// Only files of these names are ever removed. Whether the maker of one still
// runs is told by a lock, which dies with its process, never by the number in
// its name (numbers come round again, and mean nothing after a reboot): the
// maker holds a lock on each temporary file from the moment it makes it
// until it renames or removes it (the new copies of a pair list it keeps
// after a failed rename, until that list is settled). A start removes a
// temporary file only once it can take that lock itself (and never while a
// pair list left standing names it): so a running game's file stays, even
// one of a game in another folder whose save is a link into this one, and a
// dead game's goes whatever number it carries. Where the file system takes no
// locks, a temporary file goes once the process of its number has ended. A
// pair list goes once no process holds its lock.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fileio {

// Writes all of the bytes, going on after a short write or a signal. False
// with errno set.
bool WriteAll(int fd, const void* data, size_t size);

// The folder a path's file lives in ("." for a bare name), and its name.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The file a save to path replaces: path itself, or the end of the chain of
// symbolic links it starts (which need not exist yet). False (errno set) for
// a chain that loops or cannot be read.
bool FollowLinks(const std::string& path, std::string* target);

// Whether name is one of the game's temporary files (or pair lists) for the
// file named base; *maker takes the process that made it.
bool IsTemporaryOf(const std::string& name, const std::string& base, pid_t* maker);
bool IsPairListOf(const std::string& name, const std::string& base, pid_t* maker);
// Makes "<path>.orbalune-tmp-<process>-<six letters or digits>", open for
// reading and writing, private to the owner and locked by this process for as
// long as the descriptor stays open: the descriptor, or -1 with errno set.
int MakeTemporaryFile(const std::string& path, std::string* temp);
// What a start may do with a temporary file of the game's it found (no
// standing list names it): Gone (it is not there), Held (its maker runs),
// NotAFile (anything but a regular file: the game made none such), or Left
// (a dead game's, to remove). With Left, *fd is open on it and locked (-1
// where it could not be opened; unlocked where the file system takes no
// locks) until the caller closes it after the removal: a maker that made the
// file in that instant then finds it gone once its own lock comes, and makes
// another.
enum class Temporary { Gone, Held, NotAFile, Left };
Temporary LookAtTemporary(const std::string& path, pid_t maker, int* fd);
// The CRC-32 of the bytes (zlib's), going on from the CRC of the bytes
// before them (0 for none).
uint32_t Crc32(const void* data, size_t size, uint32_t previous = 0);
// The pair list this process writes for a save whose first file is path.
std::string PairListFor(const std::string& path);
// True when the process of the number in a temporary file's (or pair list's)
// name is no longer running: all that tells where no lock can (this process
// counts: it has made nothing yet when it looks at start-up, and the
// temporary files of the lists it keeps are known).
bool MakerHasEnded(pid_t maker);

// The path made absolute against the working directory, without "." or ".."
// parts: the same file whatever folder the process stands in later.
std::string AbsolutePath(const std::string& path);
// A regular file, not a link.
bool IsPlainFile(const std::string& path);

// Files that exist but could not be read when the game started: they may
// hold a player's ranking that a later run could still read, so a save
// never writes over them.
void NoteReadable(const std::string& path, bool readable);
bool KnownUnreadable(const std::string& path);

// Flushes a folder, so that renames and new names in it reach the disk.
void SyncFolder(const std::string& folder);

// Test hook: called at each point of a save named below ("lock score.dat
// temporary" between the making of a temporary file and its lock, "write
// score.dat temporary", "lock pair list" before the list's first byte,
// "finish pair list", "rename score.dat", "remove pair list",
// and "finish cut-off score.dat" where start-up or a later save puts in place
// the new file of a save that was cut off); false makes the step that
// follows fail as a disk error would. A test that ends the process in it
// sees what a kill at that instant leaves.
using SaveStepHook = bool (*)(const char* point);
void SetSaveStepHook(SaveStepHook hook);
// False when the test hook fails this point (errno is then EIO).
bool PassSaveStep(const std::string& point);

// One file being replaced: the new bytes are in temp, beside target.
struct Replacement {
    std::string path;    // as the game names it
    std::string target;  // the file it leads to
    std::string temp;
    bool hadFile = false;  // target existed before
    size_t size = 0;       // the new bytes' count and CRC-32: the new copy known
    uint32_t crc = 0;      // by its content, wherever it lies
    mode_t mode = 0600;    // the new file's permissions
    bool heldBack = false;  // not prepared: a cut-off save must be settled first
    int fd = -1;           // temp, open and locked while it is this process's
};

// Writes the new bytes to a temporary file beside the file path leads to
// and flushes it to disk, once any pair list this process keeps that names
// path is settled; the file stays open and locked (out->fd). False with *why
// set when it cannot; nothing is left behind then.
bool PrepareReplacement(const std::string& path, const void* data, size_t size, Replacement* out, std::string* why);
// Renames the temporary file over its target and lets its lock go. False
// with *why set: the file is still the temporary one, and still locked.
bool CommitReplacement(Replacement* r, std::string* why);
// Removes a prepared temporary file that will not be put in place, and lets
// its lock go.
void DropReplacement(Replacement* r);

// What LastWriteRefusal (core/file_io.h) says next on this thread.
enum class WriteRefusal;
void NoteWriteRefusal(WriteRefusal refusal);

}  // namespace fileio
