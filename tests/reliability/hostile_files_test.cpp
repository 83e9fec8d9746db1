// Files a hostile user or a broken disk may leave where the game looks:
// each goes through the real loader and must come back as a refusal with one
// line on stderr saying what was refused and why, at once and without a
// large allocation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/score.h"
#include "scenes/tutorial_base.h"
#include "stage/stage_script.h"
#include "stage/stage_script2.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/models.h"
#include "platform/png_codec.h"
#include "platform/sound.h"
#include "support/null_video.h"
#include "support/scoped_work_dir.h"

namespace {

using testsupport::WriteTestFile;

void PutBigEndian(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(char((v >> shift) & 0xFF));
}

void PutChunk(std::string* out, const char* type, const std::string& body) {
    PutBigEndian(out, uint32_t(body.size()));
    std::string typed = std::string(type, 4) + body;
    out->append(typed);
    PutBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// A PNG whose header claims width x height of 8-bit RGBA; `idat` bytes of
// a real zlib stream of zeros follow when asked (a file cut short after them).
std::string PngClaiming(uint32_t width, uint32_t height, bool withData) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutBigEndian(&ihdr, width);
    PutBigEndian(&ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(&png, "IHDR", ihdr);
    if (withData) {
        std::vector<Bytef> zeros(4096, 0), packed(compressBound(4096));
        uLongf packedSize = packed.size();
        compress(packed.data(), &packedSize, zeros.data(), zeros.size());
        PutChunk(&png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
    }
    return png;
}

void PutLittleEndian(std::string* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(char((v >> (8 * i)) & 0xFF));
}

// A WAV header whose data chunk claims a gigabyte that is not there.
std::string WavClaimingAGigabyte() {
    std::string wav = "RIFF";
    PutLittleEndian(&wav, 0xFFFFFFF0u, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(&wav, 16, 4);
    PutLittleEndian(&wav, 1, 2);       // PCM
    PutLittleEndian(&wav, 1, 2);       // mono
    PutLittleEndian(&wav, 44100, 4);
    PutLittleEndian(&wav, 88200, 4);
    PutLittleEndian(&wav, 2, 2);
    PutLittleEndian(&wav, 16, 2);
    wav += "data";
    PutLittleEndian(&wav, 1u << 30, 4);
    wav += "ab";
    return wav;
}

int ReadScore() {
    CScore score;
    return score.ReadScoreFile() ? 0 : -1;
}

// The stage-1 runner's loads, as the player runs them: without the
// developers' debug output, which is opt-in.
int LoadStageFile(const char* path) {
    unsetenv("ORBALUNE_DEBUG");
    CStageScript script;
    return script.Load(path);
}

// The loader of stages 2 to 5, as the stage start runs it.
int LoadLaterStageFile(const char* path) {
    unsetenv("ORBALUNE_DEBUG");
    CStageScript2 script;
    return script.Load(path);
}

int LoadFillerGroups() {
    unsetenv("ORBALUNE_DEBUG");
    CStageScript script;
    return script.LoadBuyTimeGroups();
}

// A 16x16 picture, cut as a table of the game would cut it.
void WriteSmallPicture() {
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x80), png;
    ASSERT_TRUE(platform::EncodePngRgba(16, 16, pixels.data(), png));
    WriteTestFile("small.png", std::string(png.begin(), png.end()));
}

// Cuts within the picture work; the two outside it give -1.
int CutSmallPicture() {
    const int sheet = LoadImage("small.png");
    if (sheet == -1 || CreateSubImage(0, 0, 8, 8, sheet) == -1) return 0;
    return CreateSubImage(8, 8, 16, 16, sheet) == -1 && CreateSubImage(20, 0, 4, 4, sheet) == -1 ? -1 : 0;
}

int DivideSmallPicture() {
    int cells[9];
    return LoadDividedImage("small.png", 9, 3, 3, 8, 8, cells);
}

// Every file under a refused archive fails; only the archive is named.
int LoadFromDamagedArchive() {
    const bool allRefused = LoadImage("data5/a.png") == -1 && LoadImage("data5/b.png") == -1 &&
                            LoadSoundMemBase("data5/c.wav", 1) == -1 && LoadStageFile("data5/stage1.csv") == -1;
    return allRefused ? -1 : 0;
}

int OpenAsData(const char* path) {
    const int handle = FileRead_open(path);
    if (handle != 0) FileRead_close(handle);
    return handle == 0 ? -1 : 0;
}

// A lesson's page object, made before the refusal is listened to (its fonts
// and picture are no part of what is said about the page file).
std::unique_ptr<TutorialBase> g_lessonPages;

void WriteHugePageFile() {
    std::filesystem::create_directories("data/tutorial");
    WriteTestFile("data/tutorial/huge_page.txt", "<0>a page line\r\n");
    std::filesystem::resize_file("data/tutorial/huge_page.txt", 100u << 20);  // sparse: no 100 MB written
    g_lessonPages = std::make_unique<TutorialBase>();
}

int LoadHugePageFile() {
    g_lessonPages->SetPageFile("data\\tutorial\\huge_page.txt");
    g_lessonPages->LoadPages();
    const bool refused = g_lessonPages->pageFile.lines.empty();
    g_lessonPages.reset();
    return refused ? -1 : 0;
}

struct HostileCase {
    const char* name;
    std::function<void()> make;  // leaves the hostile file in the working directory
    std::function<int()> load;   // the real loader; -1 when it refuses
    const char* message;         // what the refusal line says
    int result = -1;             // what the loader gives: 0 for a file read with a warning
};

class HostileFiles : public NullVideo {
protected:
    testsupport::ScopedWorkDir dir_;
};

TEST_F(HostileFiles, EachIsRefusedWithOneLineSayingWhy) {
    const HostileCase cases[] = {
        {"picture with a huge header", [] { WriteTestFile("huge.png", PngClaiming(100000, 100000, true)); },
         [] { return LoadImage("huge.png") == -1 ? -1 : 0; },
         "image: cannot read huge.png: 100000x100000 is larger than the largest picture the display takes (8192x8192)"},
        {"picture just over the backend's largest texture",
         [] { WriteTestFile("wide.png", PngClaiming(8193, 16, true)); },
         [] { return LoadImage("wide.png") == -1 ? -1 : 0; }, "larger than the largest picture the display takes"},
        {"picture claiming 8000x8000 with a few hundred bytes of data",
         [] { WriteTestFile("short.png", PngClaiming(8000, 8000, true)); },
         [] { return LoadImage("short.png") == -1 ? -1 : 0; },
         "image: cannot read short.png: the file is too short to hold a 8000x8000 picture"},
        {"picture that is its header only", [] { WriteTestFile("header.png", PngClaiming(4000, 4000, false)); },
         [] { return LoadImage("header.png") == -1 ? -1 : 0; }, "image: cannot read header.png: file is truncated"},
        {"picture that is a directory", [] { std::filesystem::create_directory("folder.png"); },
         [] { return LoadImage("folder.png") == -1 ? -1 : 0; }, "file: folder.png is not a regular file"},
        {"sound whose data chunk claims a gigabyte", [] { WriteTestFile("huge.wav", WavClaimingAGigabyte()); },
         [] { return LoadSoundMemBase("huge.wav", 1) == -1 ? -1 : 0; },
         "sound: cannot load \"huge.wav\": data chunk cut short (truncated file)"},
        {"sound that is a named pipe", [] { ASSERT_EQ(mkfifo("pipe.ogg", 0600), 0); },
         [] { return LoadSoundMemBase("pipe.ogg", 1) == -1 ? -1 : 0; },
         "file: pipe.ogg is not a regular file; it is not read"},
        {"ranking that is a named pipe", [] { ASSERT_EQ(mkfifo("score.dat", 0600), 0); }, ReadScore,
         "file: score.dat is not a regular file; it is not read"},
        {"ranking that is a directory",
         [] {
             std::filesystem::remove("score.dat");  // the pipe of the case before
             std::filesystem::create_directory("score.dat");
         },
         ReadScore,
         "file: score.dat is not a regular file; it is not read"},
        {"stage script that is a named pipe",
         [] {
             std::filesystem::create_directories("data/stage1");
             ASSERT_EQ(mkfifo("data/stage1/stage1.csv", 0600), 0);
         },
         [] { return OpenAsData("data/stage1/stage1.csv"); }, "is not a regular file; it is not read"},
        {"damaged archive in place of a data folder",
         [] { WriteTestFile("data3.dat", std::string(64, '\x5a')); },
         [] { return OpenAsData("data3/stage1.csv"); }, "archive: "},
        {"pictures, sounds and a stage file under a damaged archive",
         [] { WriteTestFile("data5.dat", std::string(64, '\x33')); }, LoadFromDamagedArchive,
         "is damaged or unreadable; it is not used"},
        {"ranking that cannot be read (a link that leads to itself)",
         [] {
             std::filesystem::remove("score.dat");  // the directory of the case before
             ASSERT_EQ(symlink("score.dat", "score.dat"), 0);
         },
         ReadScore,
         "file: cannot read score.dat: Too many levels of symbolic links; it is kept as it is and not written over"},
        {"stage script that is missing", [] {}, [] { return LoadStageFile("data2/stage1/stage1.csv"); },
         "stage: cannot open data2/stage1/stage1.csv; the stage has no enemy waves"},
        {"filler-group file that is missing", [] {}, LoadFillerGroups,
         "stage: cannot open data2/stage1/ac_bt.csv; stage 1 has no filler groups"},
        {"stage script that is a named pipe",
         [] {
             std::filesystem::create_directories("data2/stage2");
             ASSERT_EQ(mkfifo("data2/stage2/stage2.csv", 0600), 0);
         },
         [] { return LoadStageFile("data2/stage2/stage2.csv"); }, "data2/stage2/stage2.csv is not a regular file"},
        {"stage-3 script that is missing", [] {}, [] { return LoadLaterStageFile("data/stage3/stage3.csv"); },
         "stage: cannot open data/stage3/stage3.csv; the stage has no enemy waves and no boss: it will not end by "
         "itself"},
        {"stage-3 script that is empty",
         [] { WriteTestFile("data/stage3/stage3.csv", ""); },
         [] { return LoadLaterStageFile("data/stage3/stage3.csv"); },
         "stage: data/stage3/stage3.csv has no boss line; the stage will not end by itself", 0},
        {"stage-4 script cut short before its boss line, the blast of boss 200 left",
         [] { WriteTestFile("data/stage4/stage4.csv", "// stage 4\n600,alldelete,0\n900,boss,200\n1200,for\n"); },
         [] { return LoadLaterStageFile("data/stage4/stage4.csv"); },
         "stage: data/stage4/stage4.csv has no boss line; the stage will not end by itself", 0},
        {"model that is empty", [] { WriteTestFile("pillar.mqo", ""); },
         [] { return MV1LoadModel("pillar.mqo") == -1 ? -1 : 0; }, "model: pillar.mqo: the file is empty"},
        {"picture too small for the cuts made of it", WriteSmallPicture, CutSmallPicture,
         "image: small.png is 16x16, too small for its 16x16 cut at (8,8); cuts outside it are left out"},
        {"picture too small for the cells it is divided into", [] {}, DivideSmallPicture,
         "image: small.png is 16x16 and cannot hold 9 cells of 8x8 in 3x3; none is cut"},
        {"tutorial page file of 100 MB", WriteHugePageFile, LoadHugePageFile,
         "tutorial: data/tutorial/huge_page.txt is 104857600 bytes, more than a page file may hold (1048576); "
         "the lesson shows no pages"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        alarm(60);  // a loader that blocks fails the run instead of hanging it
        ::testing::internal::CaptureStderr();
        const int result = c.load();
        const std::string said = ::testing::internal::GetCapturedStderr();
        alarm(0);
        EXPECT_EQ(result, c.result);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(HostileFiles, DamagedArchiveIsNamedOnceNotOncePerFile) {
    WriteTestFile("data3.dat", std::string(64, '\x5a'));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(OpenAsData("data3/a.csv"), -1);
    EXPECT_EQ(OpenAsData("data3/b.csv"), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("archive: ", 0), 0u) << said;
    EXPECT_NE(said.find("data3.dat is damaged or unreadable"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(HostileFiles, PicturesWithinTheLimitStillDecodeWhole) {
    // The row buffer grows as rows arrive; every row must still land in place.
    std::vector<uint8_t> pixels(size_t(300) * 200 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + i / 1200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::EncodePngRgba(300, 200, pixels.data(), png));
    platform::DecodedImage image;
    ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), image, "ok.png", 300));
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.rgba, pixels);
    EXPECT_FALSE(platform::DecodePng(png.data(), png.size(), image, "ok.png", 299));
}

}  // namespace
