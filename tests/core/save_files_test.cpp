/*
 * Exercises the ranking file score.dat, its text dump save.txt and the suspend save saveint.sav
 * through CScore and CContinueRecord, using binary fixtures from the test data directory. Each
 * test runs on top of WorkingDirTest, which supplies WriteBytes, ReadBytes and ReadText, with the
 * clock pinned so that rows made during a test carry a known date. Reads are checked field by
 * field, and writes against the fixture bytes. Cut, padded or missing files are checked against
 * the defaults they should leave. The resume tests tie both files together: a suspend save is
 * offered only while its token matches the ranking file's and a continue remains, and resuming
 * writes a fresh matching token into both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "core/score.h"
#include "platform/system.h"
#include "working_dir.h"

namespace {

// Loads a whole fixture as raw bytes; a file that cannot be opened yields an empty vector, which
// the size checks in SetUp then catch.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(ORBALUNE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveFilesTest : public WorkingDirTest {
protected:
    void SetUp() override {
        WorkingDirTest::SetUp();
        scoreFixture = Fixture("score_fixture.dat");
        saveFixture = Fixture("saveint_fixture.sav");
        // The size checks stop every test early if a fixture is missing or has another length.
        // score.dat is an 8-byte header plus ten 104-byte rows: 8 + 10 × 104 = 1048.
        ASSERT_EQ(scoreFixture.size(), 1048u);
        ASSERT_EQ(saveFixture.size(), 72u);
        // Pinning the clock makes rows created by AddRanking and MakeResultRecord stamp the pinned
        // year, month and day.
        const DateTime today{2024, 3, 5, 12, 0, 0};
        platform::SetFixedDateTime(&today);
    }
    void TearDown() override {
        // Hands null to SetFixedDateTime to undo the pin from SetUp, and only then runs the base
        // teardown.
        platform::SetFixedDateTime(nullptr);
        WorkingDirTest::TearDown();
    }

    struct RowFields {
        const char* name;
        int64_t total;
        float lastStageRate, tRate;
        int32_t year, month, day, misses;
    };
    // Compares the fields most tests care about; of the five stage rates, only the last one, at
    // index 4, is checked.
    static void ExpectRow(const CRankingRecord& r, const RowFields& f) {
        EXPECT_STREQ(r.name, f.name);
        EXPECT_EQ(r.total, f.total);
        EXPECT_FLOAT_EQ(r.stageRates[4], f.lastStageRate);
        EXPECT_FLOAT_EQ(r.tRate, f.tRate);
        EXPECT_EQ(r.year, f.year);
        EXPECT_EQ(r.month, f.month);
        EXPECT_EQ(r.day, f.day);
        EXPECT_EQ(r.misses, f.misses);
    }
    // A row that no file has filled: eight dashes, a zero total, rates of 1, the default year,
    // month and day, and no misses.
    static void ExpectDefaultRow(const CRankingRecord& r) { ExpectRow(r, {"--------", 0, 1.0f, 1.0f, 10, 1, 1, 0}); }
    // Keeps the first n bytes; n must not exceed the size of b.
    static std::vector<uint8_t> Cut(const std::vector<uint8_t>& b, size_t n) {
        return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<long>(n));
    }

    // Extends the bytes to n with 0xEE filler, which the readers must ignore beyond their layout.
    static std::vector<uint8_t> Padded(std::vector<uint8_t> b, size_t n) {
        b.resize(n, 0xEE);
        return b;
    }

    std::vector<uint8_t> scoreFixture;
    std::vector<uint8_t> saveFixture;
};

}  // namespace

// --- score.dat ------------------------------------------------------------------

TEST_F(SaveFilesTest, RankingFileReadsAndWritesByteForByte) {
    WriteBytes("score.dat", scoreFixture);
    CScore s;
    ASSERT_TRUE(s.ReadScoreFile());
    // The header holds launchCount and then saveToken. The first row's total and its third stage
    // score lie outside the int32 range, so both must be read as 64-bit values.
    EXPECT_EQ(s.launchCount, 7);
    EXPECT_EQ(s.saveToken, 0x12345678);
    ExpectRow(s.rankings[0], {"ALICE", 9'000'000'123, 3.5f, 12.5f, 24, 12, 31, 2});
    EXPECT_EQ(s.rankings[0].stageScores[2], 3'000'000'000);
    // A name of exactly eight characters fills the 9-byte name field up to its terminator.
    EXPECT_STREQ(s.rankings[1].name, "12345678");
    ExpectDefaultRow(s.rankings[9]);

    // Removing the file first proves that WriteScoreFile creates it, so the byte comparison cannot
    // pass on the old copy.
    std::filesystem::remove("score.dat");
    ASSERT_EQ(s.WriteScoreFile(), 0);
    EXPECT_EQ(ReadBytes("score.dat"), scoreFixture);
}

TEST_F(SaveFilesTest, MissingRankingFileLeavesTheDefaults) {
    CScore s;
    // A missing file reports false but leaves the constructor's defaults in place, including a
    // launchCount of 0.
    EXPECT_FALSE(s.ReadScoreFile());
    for (const CRankingRecord& r : s.rankings) ExpectDefaultRow(r);
    EXPECT_EQ(s.launchCount, 0);
}

TEST_F(SaveFilesTest, ShortOrLongRankingFilesReadWhatIsThere) {
    {
        SCOPED_TRACE("cut inside the header");
        // Six bytes cover launchCount and the low two bytes of saveToken, so only 0x5678 survives.
        // The values are read little-endian, and the high bytes that were never read stay 0; a cut
        // file still counts as read.
        WriteBytes("score.dat", Cut(scoreFixture, 6));
        CScore s;
        ASSERT_TRUE(s.ReadScoreFile());
        EXPECT_EQ(s.launchCount, 7);
        EXPECT_EQ(s.saveToken, 0x5678);
        ExpectDefaultRow(s.rankings[0]);
    }
    {
        SCOPED_TRACE("cut after the second row's name");
        // The cut falls 12 bytes into the second row: its 9-byte name is complete, but every field
        // from its total on keeps the default.
        WriteBytes("score.dat", Cut(scoreFixture, 8 + 104 + 12));
        CScore s;
        ASSERT_TRUE(s.ReadScoreFile());
        EXPECT_EQ(s.rankings[0].total, 9'000'000'123);
        EXPECT_STREQ(s.rankings[1].name, "12345678");
        EXPECT_EQ(s.rankings[1].total, 0);
        EXPECT_FLOAT_EQ(s.rankings[1].tRate, 1.0f);
        for (int i = 2; i < 10; ++i) ExpectDefaultRow(s.rankings[i]);
    }
    {
        SCOPED_TRACE("longer than the layout");
        // Bytes past the 1048-byte layout are ignored, and writing back reproduces the fixture
        // without the filler.
        WriteBytes("score.dat", Padded(scoreFixture, 1300));
        CScore s;
        ASSERT_TRUE(s.ReadScoreFile());
        ASSERT_EQ(s.WriteScoreFile(), 0);
        EXPECT_EQ(ReadBytes("score.dat"), scoreFixture);
    }
}

TEST_F(SaveFilesTest, RankingNameWithoutTerminatorIsCutToEight) {
    std::vector<uint8_t> bytes = scoreFixture;
    // Offset 8 is the first row's name; filling its ninth byte as well leaves no terminator, and
    // the reader keeps eight characters without disturbing the total.
    std::memset(&bytes[8], 'A', 9);  // the first row's name fills all nine bytes
    WriteBytes("score.dat", bytes);
    CScore s;
    ASSERT_TRUE(s.ReadScoreFile());
    EXPECT_STREQ(s.rankings[0].name, "AAAAAAAA");
    EXPECT_EQ(s.rankings[0].total, 9'000'000'123);
}

// --- ranking rows ------------------------------------------------------------------

TEST_F(SaveFilesTest, AddRankingSortsTheRunIntoTheTable) {
    WriteBytes("score.dat", scoreFixture);
    CScore s;
    ASSERT_TRUE(s.ReadScoreFile());
    // A run of 200,000 with stage scores of 150,000 and 50,000, and rates that sum to 2 + 1.5 + 1
    // + 1 + 1 = 6.5; the new row's tRate must be that sum.
    s.score = 200'000;
    s.stageScores[0] = 150'000;
    s.stageScores[1] = 50'000;
    const float rates[5] = {2.0f, 1.5f, 1.0f, 1.0f, 1.0f};
    std::memcpy(s.stageRates, rates, sizeof rates);
    ASSERT_TRUE(s.BeatsTenthPlace());
    // The ten-character name is cut to the eight the row holds, and the row goes in by total,
    // pushing the later rows down one place.
    EXPECT_EQ(s.AddRanking("LONGNAME99", 3), 0);

    const CRankingRecord& r = s.rankings[2];  // between 5,000,000 and 123,456
    EXPECT_STREQ(r.name, "LONGNAME");
    EXPECT_EQ(r.total, 200'000);
    EXPECT_EQ(r.stageScores[1], 50'000);
    EXPECT_FLOAT_EQ(r.tRate, 6.5f);
    EXPECT_EQ(r.year, 24);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 5);
    EXPECT_EQ(r.misses, 3);
    EXPECT_STREQ(s.rankings[3].name, "bob");
    for (int i = 1; i < 10; ++i) EXPECT_GE(s.rankings[i - 1].total, s.rankings[i].total);
}

TEST_F(SaveFilesTest, TyingTheTenthRowIsNotEnough) {
    CScore s;
    s.score = 0;
    // A fresh table holds only default rows with zero totals, so a score must be strictly greater
    // than the tenth row's total to qualify.
    EXPECT_FALSE(s.BeatsTenthPlace());
    s.score = 1;
    EXPECT_TRUE(s.BeatsTenthPlace());
    // Two equal rows compare as 0.
    EXPECT_EQ(CompareRankRecords(&s.rankings[0], &s.rankings[1]), 0);
}

TEST_F(SaveFilesTest, ResultRecordTakesTheStageStartScoreAndCurrentRate) {
    CScore s;
    s.score = 999;
    s.stageStartScore = 4321;
    s.rate = 2.25f;
    s.stageScores[4] = 11;
    CRankingRecord row{};
    // MakeResultRecord fills the caller's row and returns that same pointer. Its total is
    // stageStartScore rather than the live score, and its tRate is the current rate rather than a
    // sum of stage rates.
    EXPECT_EQ(s.MakeResultRecord(&row, "PLAYER", 6), &row);
    EXPECT_STREQ(row.name, "PLAYER");
    EXPECT_EQ(row.total, 4321);
    EXPECT_FLOAT_EQ(row.tRate, 2.25f);
    EXPECT_EQ(row.stageScores[4], 11);
    EXPECT_EQ(row.year, 24);
    EXPECT_EQ(row.misses, 6);
}

TEST_F(SaveFilesTest, SaveTextListsEveryRow) {
    WriteBytes("score.dat", scoreFixture);
    CScore s;
    ASSERT_TRUE(s.ReadScoreFile());
    ASSERT_EQ(s.WriteSaveText(), 0);
    std::string text = ReadText("save.txt");
    const std::string head =
        "Name     Ye/Mo/Da   Score   TRate    Dead\n"
        "   ALICE 24/12/31 9000000123 12.50  2\n"
        "\tstage1 = 1000000000 , 1.50 stage2 = 2000000000 , 2.00,stage3 = 3000000000 , 2.50 \n"
        "12345678 23/06/15 5000000 7.50  0\n"
        "\tstage1 = 1000000 , 1.00 stage2 = 1000000 , 1.25,stage3 = 1000000 , 1.50 \n"
        "     bob 09/01/02 123456 5.00  5\n";
    // Each row prints its name right-aligned in eight columns, a two-digit year/month/day, the
    // total, tRate with two decimals and the misses. A tab-indented line follows with stages 1 to
    // 3 only.
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string lastRow =
        "-------- 10/01/01 0 1.00  0\n"
        "\tstage1 = 0 , 1.00 stage2 = 0 , 1.00,stage3 = 0 , 1.00 \n";
    ASSERT_GE(text.size(), lastRow.size());
    EXPECT_EQ(text.substr(text.size() - lastRow.size()), lastRow);
    // One heading line plus two lines for each of the ten rows gives 21 newlines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
}

// --- saveint.sav -------------------------------------------------------------------

TEST_F(SaveFilesTest, SuspendSaveReadsAndWritesByteForByte) {
    WriteBytes("saveint.sav", saveFixture);
    CContinueRecord r;
    // Leftovers the file does not cover must not survive the read.
    r.stageScores[3] = r.stageScores[4] = 55;
    // A value above 32 bits shows that the read replaces the whole field, not only its low half.
    r.stageScores[2] = int64_t(1) << 40;
    r.stageStartScore = int64_t(9) << 40;
    ASSERT_TRUE(r.Read());
    EXPECT_TRUE(r.holdsRun);
    EXPECT_EQ(r.stage, 3);
    EXPECT_FLOAT_EQ(r.rate, 2.5f);
    EXPECT_EQ(r.stageStartScore, 3'000'000'000);  // the low half, unsigned
    EXPECT_EQ(r.saveToken, 0x12345678);           // unmasked
    EXPECT_EQ(r.eliminatorStock, 2);
    EXPECT_EQ(r.nextStockThreshold, 210'000'000);
    EXPECT_EQ(r.continuesLeft, 2);
    EXPECT_EQ(r.stageScores[0], 1'000'000'000);
    EXPECT_EQ(r.stageScores[1], 2'000'000'000);
    EXPECT_EQ(r.stageScores[2], 77'777);
    // The pre-set 55s in stages 4 and 5 are cleared to 0.
    EXPECT_EQ(r.stageScores[3], 0);
    EXPECT_EQ(r.stageScores[4], 0);
    EXPECT_FLOAT_EQ(r.stageRates[1], 2.0f);
    EXPECT_EQ(r.misses, 4);

    // As with the ranking file, removing the file first ensures that Write creates the file being
    // compared.
    std::filesystem::remove("saveint.sav");
    ASSERT_EQ(r.Write(), 0);
    EXPECT_EQ(ReadBytes("saveint.sav"), saveFixture);
}

TEST_F(SaveFilesTest, ShortOrLongSuspendSaves) {
    const struct {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        bool read;
        int32_t stage, token, continuesLeft, misses;
        float firstRate;
        bool holdsRun;
    } cases[] = {
        {"missing: the record stays as it was", false, {}, false, 4, 0, 0, 8, 3.0f, false},
        {"empty: everything 0, token 0 once unmasked", true, {}, true, 0, 0, 0, 0, 0.0f, false},
        {"cut after the continues: the rest is 0, no run to resume", true, Cut(saveFixture, 28), true, 3,
         0x12345678, 2, 0, 0.0f, false},
        {"longer than the layout", true, Padded(saveFixture, 90), true, 3, 0x12345678, 2, 4, 1.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("saveint.sav");
        // A case with present false leaves no file at all, which differs from an empty file: a
        // missing file makes Read fail and keep the old values, while an empty one succeeds and
        // zeroes them.
        if (c.present) WriteBytes("saveint.sav", c.bytes);
        CContinueRecord r;  // with leftovers a read must replace
        r.stage = 4;
        r.misses = 8;
        r.stageRates[0] = 3.0f;
        // holdsRun comes out true here only for the full and the padded file: the 28-byte cut
        // still yields stage, token and continues, but no run.
        EXPECT_EQ(r.Read(), c.read);
        EXPECT_EQ(r.stage, c.stage);
        EXPECT_EQ(r.saveToken, c.token);
        EXPECT_EQ(r.continuesLeft, c.continuesLeft);
        EXPECT_EQ(r.misses, c.misses);
        EXPECT_FLOAT_EQ(r.stageRates[0], c.firstRate);
        EXPECT_EQ(r.holdsRun, c.holdsRun);
    }
}

// --- resuming ------------------------------------------------------------------------

TEST_F(SaveFilesTest, ResumeIsOfferedOnlyForARealPairedSave) {
    {
        SCOPED_TRACE("no suspend save, fresh ranking: both tokens 0");
        CScore s;
        s.continueRecord.continuesLeft = 3;
        // Read fails here, so the record keeps its continuesLeft of 3, and CanResume must still
        // refuse.
        s.continueRecord.Read();
        EXPECT_FALSE(s.CanResume());
    }
    WriteBytes("score.dat", scoreFixture);
    WriteBytes("saveint.sav", saveFixture);
    {
        SCOPED_TRACE("both files whole, tokens equal");
        CScore s;
        s.ReadScoreFile();
        s.continueRecord.Read();
        EXPECT_TRUE(s.CanResume());
        s.NewSaveToken();  // a new run replaces the token
        EXPECT_FALSE(s.CanResume());
    }
    {
        SCOPED_TRACE("no continues left");
        CScore s;
        s.ReadScoreFile();
        s.continueRecord.Read();
        s.continueRecord.continuesLeft = 0;
        EXPECT_FALSE(s.CanResume());
    }
    // A save cut at 60 of its 72 bytes no longer holds a run, even though the token it still
    // carries matches.
    WriteBytes("saveint.sav", Cut(saveFixture, 60));
    {
        SCOPED_TRACE("cut-off suspend save");
        CScore s;
        s.ReadScoreFile();
        s.continueRecord.Read();
        EXPECT_FALSE(s.CanResume());
    }
}

TEST_F(SaveFilesTest, ResumeUsesAContinueAndPairsBothFilesAnew) {
    CScore run;
    run.NewSaveToken();
    run.score = 1'234'567;
    // Closing stages 1 and 2 puts the whole 1,234,567 into the first stage and 0 into the second,
    // and moves stageStartScore up to it.
    run.CloseStage(1);
    run.CloseStage(2);
    run.rate = 2.0f;
    run.eliminatorStock = 1;
    run.continuesLeft = 2;
    // Records a suspend at stage 3 with 5 misses.
    run.MakeContinueRecord(3, 5);
    ASSERT_EQ(run.continueRecord.Write(), 0);
    ASSERT_EQ(run.WriteScoreFile(), 0);

    CScore s;  // the next launch
    ASSERT_TRUE(s.ReadScoreFile());
    ASSERT_TRUE(s.continueRecord.Read());
    ASSERT_TRUE(s.CanResume());
    int32_t misses = 0;
    int32_t oldToken = s.saveToken;
    // Resuming restores the score from the stage start and reports the saved misses through the
    // pointer. It also resets the rate to 1, spends one continue in both the run and its record,
    // and draws a new token.
    s.ResumeFromContinue(&misses);
    EXPECT_EQ(misses, 5);
    EXPECT_EQ(s.score, 1'234'567);
    EXPECT_EQ(s.stageStartScore, 1'234'567);
    EXPECT_FLOAT_EQ(s.rate, 1.0f);
    EXPECT_EQ(s.eliminatorStock, 1);
    EXPECT_EQ(s.stageScores[0], 1'234'567);
    EXPECT_EQ(s.continuesLeft, 1);
    EXPECT_EQ(s.continueRecord.continuesLeft, 1);
    EXPECT_NE(s.saveToken, oldToken);

    // A fresh read of both files proves the resume rewrote them with the new token and the spent
    // continue.
    CScore after;
    ASSERT_TRUE(after.ReadScoreFile());
    ASSERT_TRUE(after.continueRecord.Read());
    EXPECT_EQ(after.saveToken, s.saveToken);
    EXPECT_EQ(after.continueRecord.saveToken, s.saveToken);
    EXPECT_EQ(after.continueRecord.continuesLeft, 1);

    s.continueRecord.continuesLeft = 0;  // a resume never leaves fewer than none
    s.ResumeFromContinue(&misses);
    EXPECT_EQ(s.continuesLeft, 0);
}

// A suspend save may hold any stage scores (edited, damaged): the tally of
// the resumed run's next stage comes out defined, the sum of the earlier
// stages and the difference to the score held at the int64 limits.
TEST_F(SaveFilesTest, ExtremeStageScoresInAResumedSaveGiveDefinedTallies) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kStart = 5'000'000;
    const struct {
        const char* name;
        int64_t stage1, stage2;
        int64_t stage3;  // the tally of the stage resumed at, cleared with no points
    } cases[] = {
        {"ordinary", 1'000'000, 2'000'000, kStart - 3'000'000},
        {"both at the maximum: the sum stops there", kMax, kMax, kStart - kMax},
        {"the maximum and one more", kMax, 1, kStart - kMax},
        {"both at the minimum: the difference stops at the maximum", kMin, kMin, kMax},
        {"the minimum and one less", kMin, -1, kMax},
    };
    // The third-stage tally expected is the start score minus the saturated sum of stages 1 and 2.
    // kMax + kMax stops at kMax, giving 5,000,000 - kMax. kMin + kMin stops at kMin, where
    // 5,000,000 - kMin would pass kMax and so stops at kMax.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScore run;
        run.stageScores[0] = c.stage1;
        run.stageScores[1] = c.stage2;
        run.stageStartScore = kStart;
        run.MakeContinueRecord(3, 0);
        ASSERT_EQ(run.continueRecord.Write(), 0);

        CScore s;
        ASSERT_TRUE(s.continueRecord.Read());
        int32_t misses = 0;
        s.ResumeFromContinue(&misses);
        ASSERT_EQ(s.stageScores[0], c.stage1);
        ASSERT_EQ(s.stageScores[1], c.stage2);
        // With the score still at kStart, closing stage 3 adds no points; its tally then comes
        // from the score less the earlier stages.
        EXPECT_EQ(s.CloseStage(3), 0);
        EXPECT_EQ(s.stageScores[2], c.stage3);
        EXPECT_EQ(s.score, kStart);
        EXPECT_EQ(s.CloseStage(5), 0);  // and on to the last stage without a fault
    }
}
