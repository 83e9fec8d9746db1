// The image lists: which picture fills which handle of the image table, and
// how each picture is cut into cells. Plain data with no platform calls, so
// that the sample-data generator can compile it on its own and draw a
// placeholder for every entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Every image handle the game objects draw with, in load order. A picture cut
// into cells has one array (cells in reading order for a grid, in the listed
// order for explicit cuts); the picture a list of cuts is taken from keeps its
// own handle (the "...Sheet" members). Stage members shared by several stages
// are filled by whichever stage was loaded last.
struct ImageHandles {
    // --- common images ---------------------------------------------------------
    int arrow[9];                // data/system/arrow.png
    int menu[5];                 // data/system/menu.png
    int logo;                    // data/system/logo.png
    int titleLogo;               // data/system/title_logo.png
    int caution;                 // data/system/CAUTION.png
    int hpGauge;                 // data/system/HPgauge.png
    int result[7];               // data/system/result.png
    int continueNoise;           // data/system/continue_noise.png
    int methodIconSheet;         // data/system/methodicon.png
    int methodIcon[28];          //   cuts: 14 dim icons, then 14 bright ones
    int menuExplanation1[30];    // data/system/menu_explanation1.png
    int menuExplanation2[2];     // data/system/menu_explanation2.png
    int frame[4];                // data/background/frame.png
    int interfaceEntRateStatus;  // data/background/gameinterface_ent_rate_status.png
    int interfaceLog;            // data/background/gameinterface_log.png
    int interfaceOrchidName;     // data/background/gameinterface_orchidname.png
    int interfaceCharStatus1;    // data/background/gameinterface_charstatus1.png
    int interfaceCharStatus2;    // data/background/gameinterface_charstatus2.png
    int interfaceIronclad;       // data/background/gameinterface_ironclad.png
    int interfaceGauge;          // data/background/gameinterface_gauge.png
    int rovori[3];               // data/character/rovori.png
    int player[20];              // data/character/player.png
    int bossAllaxis;             // data2/stage3/boss_allaxis.png
    int imtShield[6];            // data/character/imtshield.png
    int shield2[15];             // data/character/shield_2.png
    int akamoji;                 // data2/effect/akamoji.png
    int shieldBreak;             // data2/effect/shieldbreak.png
    int shieldS[3];              // data/character/shield_s.png
    int leaves[7];               // data/character/Leaves.png
    int shieldGauge[4];          // data/character/shieldgauge.png
    int absorbParticle[2];       // data2/effect/absorbparticle.png
    int effectBeam;              // data2/effect/beam.png
    int bulletSheet;             // data2/bullet/bullet1-2.png
    int bullet[56];              //   cuts: colour row 0 (28), then colour row 1 (28)
    int bullet2Sheet;            // data2/bullet/bullet2.png
    int bullet2[6];              //   cuts
    int laserB[10];              // data2/bullet/laser_b.png
    int laserW[10];              // data2/bullet/laser_w.png
    int hitbox[6];               // data2/bullet/hitbox.png
    int bulletBeam[2];           // data2/bullet/bulletbeam.png
    int bulletBeamBig[2];        // data2/bullet/bulletbeam_big.png
    int particleSheet;           // data2/effect/particle.png
    int particle[31];            //   cuts
    int cube[24];                // data2/effect/cube.png
    int laserDanger[5];          // data2/effect/laser_danger.png
    int particleMore[9];         //   further cuts of data2/effect/particle.png
    int effectSheet;             // data2/effect/effect.png
    int effect[11];              //   cuts
    int hyperShotFire;           // data2/bullet/hyper_shotfire.png
    int lockonCursor[2];         // data2/effect/lockon_cursor.png
    int laserTop[3];             // data2/bullet/laser_top.png
    int baku06;                  // data2/effect/baku06.png
    int bakuhatsuParticleSheet;  // data2/effect/bakuhatsu_particle.png
    int bakuhatsuRing;           // data2/effect/bakuhatsu_ring.png
    int bakuhatsuParticle[26];   //   cuts of data2/effect/bakuhatsu_particle.png
    int laserNotice;             // data2/effect/laser_notice.png
    int explosion[6];            // data2/effect/explosion.png
    int explosion2[6];           // data2/effect/explosion2.png
    int effectBoss;              // data2/effect/boss.png
    int kemuri01;                // data2/effect/kemuri01.png
    int missile[6];              // data2/bullet/missile.png
    int slow01;                  // data/character/slow01.png
    int slow02;                  // data/character/slow02.png
    int slow03;                  // data/character/slow03.png
    int zangeki01;               // data2/effect/zangeki01.png
    int beam1;                   // data2/bullet/beam_1.png
    int beam1_2;                 // data2/bullet/beam_1_2.png
    int beam2;                   // data2/bullet/beam_2.png
    int pshotSheet;              // data2/bullet/pshot.png
    int pshot[10];               //   cuts
    int scissor2_1[3];           // data/character/scissor_2_1.png
    int scissor2_2;              // data/character/scissor_2_2.png
    int continueHaikei;          // data/system/continue_haikei.png
    int cursor01;                // data2/effect/cursor_01.png
    int cursor02;                // data2/effect/cursor_02.png
    int k1;                      // data2/effect/k1.png
    int k2;                      // data2/effect/k2.png
    int k3;                      // data2/effect/k3.png
    int fortSnail[4];            // data/enemy/fort_snail.png
    int fortSnailGun[2];         // data/enemy/fort_snail_gun.png
    int aphididae[3];            // data/enemy/Aphididae.png
    int aphididaeR[3];           // data/enemy/Aphididae_R.png
    int aphididaeU[3];           // data/enemy/Aphididae_U.png
    int enemyBig[3];             // data/enemy/big.png
    int enemyMiddle[2];          // data/enemy/middle.png
    int rovoriShield[16];        // data/character/rovori_shield.png
    int hLeaves[6];              // data/character/H_LEAVES.png
    int bit[7];                  // data/character/bit.png
    int scissorSheet;            // data/character/Scissor.png
    int scissor[4];              //   cuts
    int continuePrompt;          // data/system/continue.png
    int shotHit[3];              // data2/effect/shothit.png
    int annihilator[3];          // data/character/Annihilator.png
    int kaeshiya;                // data2/bullet/kaeshiya.png
    int bombAndAnnihiSheet;      // data/character/bomb_and_annihi.png
    int bombAndAnnihi[9];        //   cuts
    int bitBlade;                // data/character/bit_blade.png
    int bombPikin;               // data2/effect/bombpikin.png
    int bitLaser2;               // data2/bullet/bitlaser2.png
    int bitLaser1;               // data2/bullet/bitlaser1.png
    int thunder01;               // data2/effect/thunder01.png
    int summon;                  // data2/effect/summon.png
    int absorb[6];               // data/character/absorb.png
    int enemyMissile[3];         // data2/bullet/enemymissile.png
    int missileExp[8];           // data2/effect/missile_exp.png
    int methodNotify1;           // data/system/method_notify1.png
    int methodNotify2;           // data/system/method_notify2.png
    int aCore[2];                // data/character/a_core.png
    int ptl[2];                  // data/character/ptl.png
    int kata[2];                 // data/character/kata.png
    int setsuzokuTe[3];          // data/character/setsuzoku_te.png
    int setsuzoku1[2];           // data/character/setsuzoku1.png
    int bttm[2];                 // data/character/bttm.png
    int ude[2];                  // data/character/ude.png
    int characterC[2];           // data/character/c.png
    int laserPredict[8];         // data2/effect/laserpredict.png
    int dPrognosis[3];           // data2/effect/d_progno.png
    int missileBig;              // data2/bullet/missile_big.png
    int hikari;                  // data2/effect/hikari.png
    int submenu2[3];             // data/system/submenu_2.png
    int submenu1;                // data/system/submenu_1.png
    int hitJiki[6];              // data2/effect/hit_jiki.png
    int shieldSpread[8];         // data/character/shield_spread.png
    int plExplode[16];           // data/character/pl_explode.png
    int continueAuto;            // data/system/continue_auto.png
    int autoRestart;             // data/system/autorestart.png
    int white;                   // data2/effect/white.png
    int missileBlack;            // data2/bullet/missile_black.png
    int missileWhite;            // data2/bullet/missile_white.png
    int missleExp[6];            // data2/effect/missle_exp.png
    int laserBreak[8];           // data2/effect/laserbreak.png
    int fullBurst01;             // data2/bullet/fullburst01.png
    int fullBurst02;             // data2/bullet/fullburst02.png
    int elimLaser[3];            // data2/bullet/elimlaser.png
    int fullBurstOverload;       // data2/bullet/fullburst_overload.png
    int fullBurstReaction;       // data2/bullet/fullburst_reaction.png
    int fullBurstShotFire;       // data2/bullet/fullburst_shotfire.png
    int fullBurstShotFireSub;    // data2/bullet/fullburst_shotfire_sub.png
    int elimShot;                // data2/bullet/elim_shot.png
    int elimShotParticle;        // data2/bullet/elim_shotparticle.png
    int elimBlade;               // data2/bullet/elim_blade.png
    int hibi;                    // data2/effect/hibi.png
    int tau[10];                 // data/boss/stage3/tau.png
    int tauKurukuru[8];          // data/boss/stage3/tau_kurukuru.png
    int ionRing[2];              // data2/bullet/ionring.png
    int methodOnlySign[2];       // data2/effect/methodonly_sign.png
    int ring;                    // data2/effect/ring.png
    int methodOnlyBarrier;       // data2/effect/methodonlybarrier.png

    // --- boss parts of stages 1, 4 and 5 (one set of slots) -----------------------
    int bossBody[2];         // stage 1 data2/boss/body.png, stage 4 data2/stage4/head02.png
    int bossCore[2];         // data2/boss/core.png (stages 1 and 4)
    int bossBottom[2];       // stage 1 data2/boss/bottom.png, stages 4/5 data2/stage4/bottom02.png
    int bossLeg[2];          // stage 1 data2/boss/leg.png, stages 4/5 data2/stage4/leg02.png
    int bossCannon[2];       // stage 1 data2/boss/cannon.png, stages 4/5 data2/stage4/cannon02.png
    int bossCannonCover[6];  // stage 1 data2/boss/cannon_cover.png, stages 4/5
                             // data2/stage4/cover02.png
    int bossCannonWing[8];   // data2/boss/cannon_wing.png
    int bossWing[2];         // data2/boss/wing.png

    // --- stage images shared by several stages -----------------------------------
    int dango[2];      // data/enemy/dango.png (stages 2, 3, 4)
    int bBeetle[3];    // data/enemy/B_Beetle.png (stages 2, 3, 4)
    int wall2[4];      // data/enemy/wall2.png (stages 2, 4)
    int dragonfly[2];  // data2/stage3/dragonfly.png (stages 3, 4)
    int loop1;         // data2\effect\loop1.png (stages 4, 5)
    int loop2;         // data2\effect\loop2.png
    int loop3;         // data2\effect\loop3.png
    int loop4;         // data2\effect\loop4.png
    int start1;        // data2\effect\start1.png
    int end1;          // data2\effect\end1.png
    int lightwave;     // data/boss/stage2/lightwave.png (stages 2, 5)

    // --- stage 2 -----------------------------------------------------------------
    int stage2Arm[4];     // data/boss/stage2/a_arm.png
    int stage2Leg[4];     // data/boss/stage2/a_leg.png
    int stage2Body[2];    // data/boss/stage2/a_bdy.png
    int stage2Bottom[2];  // data/boss/stage2/a_btm.png
    int stage2Core[2];    // data/boss/stage2/a_core.png
    int stage2Leg2[3];    // data/boss/stage2/a_leg_2.png
    int stage2Doom[4];    // data/boss/stage2/doom.png
    int field;            // data2/effect/field.png
    int searchRing;       // data2/effect/SearchRing.png
    int vavoro[12];       // data/boss/stage2/vavoro.png
    int vavoroAura[12];   // data/boss/stage2/vavoro_aura.png
    int stage2Blade;      // data/boss/stage2/blade.png

    // --- stage 3 -----------------------------------------------------------------
    int suriken;              // data2/stage3/suriken.png
    int trace[3];             // data2/effect/trace.png
    int smoke;                // data2/effect/smoke.png
    int batteryBig;           // data2/stage3/battery_big.png
    int batterySmall;         // data2/stage3/battery_small.png
    int batterySet[2];        // data2/stage3/battery_set.png
    int stage3Beam1;          // data2/stage3/stage3_beam1.png
    int stage3Beam2;          // data2/stage3/stage3_beam2.png
    int stage3Beam3;          // data2/stage3/stage3_beam3.png
    int rotaBattery;          // data2/stage3/rota_battery.png
    int rotaBattery2;         // data2/stage3/rota_battery2.png
    int staticBattery;        // data2/stage3/static_battery.png
    int batteryBase;          // data2/stage3/battery_base.png
    int canonIntoBase;        // data2/stage3/canon_into_base.png
    int canonIntoUp;          // data2/stage3/canon_into_up.png
    int gnField;              // data2/stage3/gnfield.png
    int mbossBase;            // data2/stage3/mboss_base.png
    int stage3Mboss[3];       // data2/stage3/3stage_mboss.png
    int stage3Bottom[2];      // data2/stage3/3bottom.png
    int stage3BodyParts[2];   // data2/stage3/body_parts.png
    int stage3Blade[2];       // data2/stage3/blade.png
    int stage3Tail[2];        // data2/stage3/tail.png
    int stage3Core[2];        // data2/stage3/core.png
    int stage3Head[2];        // data2/stage3/head.png
    int stage3Cover[2];       // data2/stage3/cover.png
    int stage3TailCannon[2];  // data2/stage3/tailcannon.png
    int stage3TailBlade[2];   // data2/stage3/tailblade.png
    int boss3Blade01;         // data2/stage3/3boss_blade01.png
    int boss3Blade02;         // data2/stage3/3boss_blade02.png
    int boss3Wing01;          // data2/stage3/3boss_wing01.png
    int boss3Wing02;          // data2/stage3/3boss_wing02.png
    int jumpGate;             // data2/stage3/jumpgate.png
    int stage3Body[2];        // data2/stage3/3body.png

    // --- stage 4 -----------------------------------------------------------------
    int armoredTotshi[6];  // data2/stage4/Armored_ToTSHi.png
    int beeBit;            // data2/stage4/bee_bit.png
    int beeCoreSheet;      // data2/stage4/bee_core.png
    int beeCore[2];        //   cuts
    int wallSheet;         // data2/stage4/wall.png
    int wall[3];           //   cuts
    int gokiburiSheet;     // data2/stage4/gokiburi.png
    int gokiburi[5];       //   cuts
    int stage4Bit;         // data2/stage4/bit.png
    int corolla01;         // data\stage_background\stage2bg\stage2bg_corolla01.png
    int flower4;           // data\stage_background\stage2bg\flower4.png
    int flower2;           // data\stage_background\stage2bg\flower2.png
    int flower1;           // data\stage_background\stage2bg\flower1.png
    int rollBit[4];        // data2/stage4/roll_bit.png

    // --- stage 5 -----------------------------------------------------------------
    int haruSheet;    // data2/stage5/haru.png
    int haru[54];     //   cuts: 30 of 48x96, then 24 of 96x96
    int elimBase[2];  // data2/stage5/elim_base.png
    int luce;         // data/system/luce.png
};

// How one entry of a list is loaded.
enum class ImageLoadKind : uint8_t {
    Plain,  // the whole picture, one handle
    Grid,   // the picture divided into columns x rows cells of one size
    Cuts,   // rectangles of a picture loaded earlier in the same list
};

struct ImageCut {
    int x, y, w, h;
};

// Where an entry's handles go: the slot's first handle and how many it holds.
// A list whose handles live elsewhere (not in the image table) has no slots.
struct ImageSlot {
    int* (*at)(ImageHandles&);
    int capacity;
};

struct ImageEntry {
    ImageLoadKind kind;
    const char* path;  // as the game spells it; for Cuts, the picture being cut
    int columns, rows, cellWidth, cellHeight;  // Grid
    const ImageCut* cuts;                      // Cuts
    int cutCount;
    ImageSlot slot;

    constexpr int CellCount() const {
        switch (kind) {
            case ImageLoadKind::Grid: return columns * rows;
            case ImageLoadKind::Cuts: return cutCount;
            default: return 1;
        }
    }
};

// The smallest picture an entry's cells fit in: the grid's extent, or the
// bounding box of the cuts measured from the picture's top-left corner. A plain
// entry needs nothing (0 x 0).
struct PictureSize {
    int width, height;
};
constexpr PictureSize NeededPictureSize(const ImageEntry& e) {
    PictureSize need{0, 0};
    if (e.kind == ImageLoadKind::Grid) need = {e.columns * e.cellWidth, e.rows * e.cellHeight};
    for (int c = 0; e.kind == ImageLoadKind::Cuts && c < e.cutCount; ++c) {
        const ImageCut& cut = e.cuts[c];
        if (cut.x + cut.w > need.width) need.width = cut.x + cut.w;
        if (cut.y + cut.h > need.height) need.height = cut.y + cut.h;
    }
    return need;
}

// The lists of the image table, in load order. Stages other than 1 to 5 have
// an empty list.
std::span<const ImageEntry> CommonImages();
std::span<const ImageEntry> StageImages(int stage);
