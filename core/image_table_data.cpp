// The image lists in load order. Paths keep the game's own spelling
// (backslashes, letter case, "missle"); the file layer resolves them.
#include "core/image_table_data.h"

namespace {

// A slot names a member of ImageHandles: a single handle or an array of them.
int* FirstHandle(int& handle) { return &handle; }
// Array overload, returning the first element; the int& overload covers single handles, and SLOT
// picks between them by the member's type.
template <size_t N>
int* FirstHandle(int (&handles)[N]) { return handles; }

// Builds the ImageSlot for a member: a lambda with no capture that maps a table to the member's
// first handle, and a capacity of sizeof(member) / sizeof(int), so an int gives 1 and an int[28]
// gives 28. LoadList reaches the slot through slot.at(table) and writes CellCount handles from
// there, and ListIsSound checks that count against the capacity.
#define SLOT(member)                                                  \
    ImageSlot {                                                       \
        [](ImageHandles& h) { return FirstHandle(h.member); },        \
            int(sizeof(ImageHandles::member) / sizeof(int))           \
    }

// A single picture; the grid fields stay zero and the cut pointer null.
constexpr ImageEntry Plain(const char* path, ImageSlot slot) {
    return {ImageLoadKind::Plain, path, 0, 0, 0, 0, nullptr, 0, slot};
}

// A divided picture of columns x rows cells, each cellWidth x cellHeight. Example: arrow.png, with
// 9 columns and 1 row of 20 x 20, fills 9 cells.
constexpr ImageEntry Grid(const char* path, int columns, int rows, int cellWidth, int cellHeight,
                          ImageSlot slot) {
    return {ImageLoadKind::Grid, path, columns, rows, cellWidth, cellHeight, nullptr, 0, slot};
}

// The cut count is deduced from the array's length, so it always matches the table passed; each
// cut is a rectangle of the picture loaded by the nearest earlier plain entry with the same path.
template <size_t N>
constexpr ImageEntry Cuts(const char* path, const ImageCut (&cuts)[N], ImageSlot slot) {
    return {ImageLoadKind::Cuts, path, 0, 0, 0, 0, cuts, int(N), slot};
}

// data/system/methodicon.png: the dim icons of method-list rows 0-13, then the
// bright ones in the same order.
constexpr ImageCut kMethodIconCuts[] = {
    {0, 0, 42, 42}, {42, 0, 42, 42}, {84, 0, 42, 42}, {126, 0, 42, 42}, {168, 0, 42, 42},
    {210, 0, 42, 42}, {252, 0, 42, 42}, {294, 0, 42, 42}, {336, 0, 42, 42},
    {378, 0, 42, 42}, {0, 84, 42, 42}, {42, 84, 42, 42}, {84, 84, 42, 42},
    {126, 84, 42, 42}, {0, 42, 42, 42}, {42, 42, 42, 42}, {84, 42, 42, 42},
    {126, 42, 42, 42}, {168, 42, 42, 42}, {210, 42, 42, 42}, {252, 42, 42, 42},
    {294, 42, 42, 42}, {336, 42, 42, 42}, {378, 42, 42, 42}, {0, 126, 42, 42},
    {42, 126, 42, 42}, {84, 126, 42, 42}, {126, 126, 42, 42},
};

// data2/bullet/bullet1-2.png: the same 28 cuts in colour row 0, then 96 pixels
// lower in colour row 1.
constexpr ImageCut kBulletCuts[] = {
    {0, 0, 24, 48}, {24, 0, 24, 48}, {48, 0, 24, 48}, {72, 0, 24, 48},
    {96, 0, 12, 48}, {108, 0, 12, 48}, {120, 0, 12, 48}, {132, 0, 12, 48},
    {0, 48, 48, 48}, {48, 48, 48, 48}, {96, 48, 48, 48}, {144, 48, 48, 48},
    {144, 0, 24, 24}, {168, 0, 24, 24}, {192, 0, 24, 24}, {216, 0, 24, 24},
    {240, 0, 24, 24}, {264, 0, 24, 24},
    {192, 72, 12, 24}, {204, 72, 12, 24}, {216, 72, 12, 24}, {192, 48, 12, 24},
    {204, 48, 12, 24}, {216, 48, 12, 24},
    {144, 24, 24, 24}, {168, 24, 24, 24}, {192, 24, 24, 24}, {216, 24, 24, 24},
    {0, 96, 24, 48}, {24, 96, 24, 48}, {48, 96, 24, 48}, {72, 96, 24, 48},
    {96, 96, 12, 48}, {108, 96, 12, 48}, {120, 96, 12, 48}, {132, 96, 12, 48},
    {0, 144, 48, 48}, {48, 144, 48, 48}, {96, 144, 48, 48}, {144, 144, 48, 48},
    {144, 96, 24, 24}, {168, 96, 24, 24}, {192, 96, 24, 24}, {216, 96, 24, 24},
    {240, 96, 24, 24}, {264, 96, 24, 24},
    {192, 168, 12, 24}, {204, 168, 12, 24}, {216, 168, 12, 24}, {192, 144, 12, 24},
    {204, 144, 12, 24}, {216, 144, 12, 24},
    {144, 120, 24, 24}, {168, 120, 24, 24}, {192, 120, 24, 24}, {216, 120, 24, 24},
};

// data2/bullet/bullet2.png
constexpr ImageCut kBullet2Cuts[] = {
    {0, 0, 160, 160}, {160, 0, 160, 160}, {320, 0, 160, 160}, {0, 160, 160, 160},
    {160, 160, 160, 160}, {320, 160, 160, 160},
};

// data2/effect/particle.png
constexpr ImageCut kParticleCuts[] = {
    {0, 160, 32, 32}, {32, 160, 32, 32}, {64, 160, 32, 32}, {96, 160, 32, 32},
    {128, 160, 32, 32}, {160, 160, 32, 32}, {192, 160, 32, 32}, {224, 160, 32, 32},
    {0, 192, 32, 32}, {32, 192, 32, 32}, {64, 192, 32, 32}, {96, 192, 32, 32},
    {128, 192, 32, 32}, {160, 192, 32, 32}, {192, 192, 32, 32}, {224, 192, 32, 32},
    {0, 224, 32, 32}, {32, 224, 32, 32}, {64, 224, 32, 32}, {96, 224, 32, 32},
    {128, 224, 32, 32},
    {0, 256, 16, 16}, {16, 256, 16, 16}, {32, 256, 16, 16}, {48, 256, 16, 16},
    {64, 256, 16, 16}, {80, 256, 16, 16}, {96, 256, 16, 16}, {112, 256, 16, 16},
    {128, 256, 16, 16}, {144, 256, 16, 16},
};

// data2/effect/particle.png, cut again after cube.png and laser_danger.png load
constexpr ImageCut kParticleMoreCuts[] = {
    {0, 128, 32, 32}, {32, 128, 32, 32}, {64, 128, 32, 32}, {96, 128, 32, 32},
    {0, 0, 128, 128},
    {128, 0, 96, 96},
    {224, 0, 64, 64},
    {224, 64, 32, 32}, {256, 64, 32, 32},
};

// data2/effect/effect.png
constexpr ImageCut kEffectCuts[] = {
    {100, 0, 50, 50}, {150, 0, 50, 50}, {100, 50, 50, 50}, {150, 50, 50, 50},
    {100, 100, 50, 50}, {150, 100, 50, 50},
    {300, 0, 100, 100},
    {0, 150, 450, 450},
    {450, 150, 300, 300},
    {0, 50, 50, 100},
    {50, 50, 50, 50},
};

// data2/effect/bakuhatsu_particle.png
constexpr ImageCut kBakuhatsuParticleCuts[] = {
    {192, 128, 32, 32}, {0, 128, 32, 32}, {32, 128, 32, 32}, {64, 128, 32, 32},
    {96, 128, 32, 32}, {128, 128, 32, 32}, {160, 128, 32, 32}, {0, 160, 32, 32},
    {32, 160, 32, 32}, {64, 160, 32, 32}, {96, 160, 32, 32}, {128, 160, 32, 32},
    {160, 160, 32, 32},
    {0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}, {192, 0, 64, 64}, {256, 0, 64, 64},
    {320, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}, {128, 64, 64, 64},
    {192, 64, 64, 64}, {256, 64, 64, 64}, {320, 64, 64, 64},
    {224, 128, 32, 32},
};

// data2/bullet/pshot.png
constexpr ImageCut kPshotCuts[] = {
    {0, 30, 30, 50},
    {30, 30, 20, 30},
    {0, 0, 50, 30},
    {50, 0, 50, 50},
    {100, 0, 70, 80}, {170, 0, 70, 80},
    {240, 0, 60, 60},
    {30, 60, 20, 20}, {50, 60, 20, 20}, {70, 60, 20, 20},
};

// data/character/Scissor.png
constexpr ImageCut kScissorCuts[] = {
    {48, 136, 40, 112}, {136, 136, 40, 112}, {224, 136, 40, 112},
    {272, 0, 90, 176},
};

// data/character/bomb_and_annihi.png
constexpr ImageCut kBombAndAnnihiCuts[] = {
    {0, 0, 48, 32}, {48, 0, 48, 32}, {96, 0, 48, 32}, {144, 0, 48, 32},
    {0, 32, 48, 24}, {48, 32, 48, 24}, {96, 32, 48, 24}, {144, 32, 48, 24},
    {192, 32, 48, 24},
};

// data2/stage4/bee_core.png
constexpr ImageCut kBeeCoreCuts[] = {
    {0, 0, 128, 64},
    {0, 64, 64, 64},
};

// data2/stage4/wall.png
constexpr ImageCut kWallCuts[] = {
    {0, 0, 128, 128},
    {0, 128, 64, 64}, {64, 128, 64, 64},
};

// data2/stage4/gokiburi.png
constexpr ImageCut kGokiburiCuts[] = {
    {0, 0, 32, 96},
    {32, 0, 128, 96},
    {160, 0, 32, 96},
    {0, 96, 64, 192},
    {64, 96, 192, 224},
};

// data2/stage5/haru.png
constexpr ImageCut kHaruCuts[] = {
    {0, 0, 48, 96}, {48, 0, 48, 96}, {96, 0, 48, 96}, {144, 0, 48, 96}, {192, 0, 48, 96},
    {240, 0, 48, 96}, {288, 0, 48, 96}, {336, 0, 48, 96}, {384, 0, 48, 96},
    {432, 0, 48, 96}, {480, 0, 48, 96}, {528, 0, 48, 96}, {0, 96, 48, 96}, {48, 96, 48, 96},
    {96, 96, 48, 96}, {144, 96, 48, 96}, {192, 96, 48, 96}, {240, 96, 48, 96},
    {288, 96, 48, 96}, {336, 96, 48, 96}, {384, 96, 48, 96}, {432, 96, 48, 96},
    {480, 96, 48, 96}, {528, 96, 48, 96}, {0, 192, 48, 96}, {48, 192, 48, 96},
    {96, 192, 48, 96}, {144, 192, 48, 96}, {192, 192, 48, 96}, {240, 192, 48, 96},
    {0, 288, 96, 96}, {96, 288, 96, 96}, {192, 288, 96, 96}, {288, 288, 96, 96},
    {384, 288, 96, 96}, {480, 288, 96, 96}, {0, 480, 96, 96}, {96, 480, 96, 96},
    {192, 480, 96, 96}, {288, 480, 96, 96}, {384, 480, 96, 96}, {480, 480, 96, 96},
    {576, 480, 96, 96}, {672, 480, 96, 96}, {768, 480, 96, 96}, {0, 576, 96, 96},
    {96, 576, 96, 96}, {192, 576, 96, 96}, {288, 576, 96, 96}, {384, 576, 96, 96},
    {480, 576, 96, 96}, {576, 576, 96, 96}, {672, 576, 96, 96}, {768, 576, 96, 96},
};

// The common list, where order matters: each cuts entry comes after a plain load of its path.
// particle.png is cut twice, the second time after cube.png and laser_danger.png, and both times
// CutSource finds the same particleSheet handle by searching back. Every picture that is cut also
// keeps its whole-sheet handle in a slot of its own.
constexpr ImageEntry kCommonImages[] = {
    Grid("data/system/arrow.png", 9, 1, 20, 20, SLOT(arrow)),
    Grid("data/system/menu.png", 1, 5, 446, 80, SLOT(menu)),
    Plain("data/system/logo.png", SLOT(logo)),
    Plain("data/system/title_logo.png", SLOT(titleLogo)),
    Plain("data/system/CAUTION.png", SLOT(caution)),
    Plain("data/system/HPgauge.png", SLOT(hpGauge)),
    Grid("data/system/result.png", 7, 1, 64, 64, SLOT(result)),
    Plain("data/system/continue_noise.png", SLOT(continueNoise)),
    Plain("data/system/methodicon.png", SLOT(methodIconSheet)),
    Cuts("data/system/methodicon.png", kMethodIconCuts, SLOT(methodIcon)),
    Grid("data/system/menu_explanation1.png", 1, 30, 512, 34, SLOT(menuExplanation1)),
    Grid("data/system/menu_explanation2.png", 1, 2, 512, 34, SLOT(menuExplanation2)),
    Grid("data/background/frame.png", 4, 1, 198, 600, SLOT(frame)),
    Plain("data/background/gameinterface_ent_rate_status.png", SLOT(interfaceEntRateStatus)),
    Plain("data/background/gameinterface_log.png", SLOT(interfaceLog)),
    Plain("data/background/gameinterface_orchidname.png", SLOT(interfaceOrchidName)),
    Plain("data/background/gameinterface_charstatus1.png", SLOT(interfaceCharStatus1)),
    Plain("data/background/gameinterface_charstatus2.png", SLOT(interfaceCharStatus2)),
    Plain("data/background/gameinterface_ironclad.png", SLOT(interfaceIronclad)),
    Plain("data/background/gameinterface_gauge.png", SLOT(interfaceGauge)),
    Grid("data/character/rovori.png", 3, 1, 48, 48, SLOT(rovori)),
    Grid("data/character/player.png", 10, 2, 32, 48, SLOT(player)),
    Plain("data2/stage3/boss_allaxis.png", SLOT(bossAllaxis)),
    Grid("data/character/imtshield.png", 3, 2, 96, 96, SLOT(imtShield)),
    Grid("data/character/shield_2.png", 5, 3, 100, 150, SLOT(shield2)),
    Plain("data2/effect/akamoji.png", SLOT(akamoji)),
    Plain("data2/effect/shieldbreak.png", SLOT(shieldBreak)),
    Grid("data/character/shield_s.png", 3, 1, 100, 150, SLOT(shieldS)),
    Grid("data/character/Leaves.png", 7, 1, 150, 100, SLOT(leaves)),
    Grid("data/character/shieldgauge.png", 4, 1, 160, 100, SLOT(shieldGauge)),
    Grid("data2/effect/absorbparticle.png", 2, 1, 32, 32, SLOT(absorbParticle)),
    Plain("data2/effect/beam.png", SLOT(effectBeam)),
    Plain("data2/bullet/bullet1-2.png", SLOT(bulletSheet)),
    Cuts("data2/bullet/bullet1-2.png", kBulletCuts, SLOT(bullet)),
    Plain("data2/bullet/bullet2.png", SLOT(bullet2Sheet)),
    Cuts("data2/bullet/bullet2.png", kBullet2Cuts, SLOT(bullet2)),
    Grid("data2/bullet/laser_b.png", 1, 10, 30, 60, SLOT(laserB)),
    Grid("data2/bullet/laser_w.png", 1, 10, 30, 60, SLOT(laserW)),
    Grid("data2/bullet/hitbox.png", 3, 2, 20, 20, SLOT(hitbox)),
    Grid("data2/bullet/bulletbeam.png", 2, 1, 16, 64, SLOT(bulletBeam)),
    Grid("data2/bullet/bulletbeam_big.png", 2, 1, 32, 128, SLOT(bulletBeamBig)),
    Plain("data2/effect/particle.png", SLOT(particleSheet)),
    Cuts("data2/effect/particle.png", kParticleCuts, SLOT(particle)),
    Grid("data2/effect/cube.png", 6, 4, 80, 80, SLOT(cube)),
    Grid("data2/effect/laser_danger.png", 1, 5, 120, 20, SLOT(laserDanger)),
    Cuts("data2/effect/particle.png", kParticleMoreCuts, SLOT(particleMore)),
    Plain("data2/effect/effect.png", SLOT(effectSheet)),
    Cuts("data2/effect/effect.png", kEffectCuts, SLOT(effect)),
    Plain("data2/bullet/hyper_shotfire.png", SLOT(hyperShotFire)),
    Grid("data2/effect/lockon_cursor.png", 2, 1, 200, 200, SLOT(lockonCursor)),
    Grid("data2/bullet/laser_top.png", 3, 1, 130, 130, SLOT(laserTop)),
    Plain("data2/effect/baku06.png", SLOT(baku06)),
    Plain("data2/effect/bakuhatsu_particle.png", SLOT(bakuhatsuParticleSheet)),
    Plain("data2/effect/bakuhatsu_ring.png", SLOT(bakuhatsuRing)),
    Cuts("data2/effect/bakuhatsu_particle.png", kBakuhatsuParticleCuts, SLOT(bakuhatsuParticle)),
    Plain("data2/effect/laser_notice.png", SLOT(laserNotice)),
    Grid("data2/effect/explosion.png", 3, 2, 64, 64, SLOT(explosion)),
    Grid("data2/effect/explosion2.png", 3, 2, 128, 128, SLOT(explosion2)),
    Plain("data2/effect/boss.png", SLOT(effectBoss)),
    Plain("data2/effect/kemuri01.png", SLOT(kemuri01)),
    Grid("data2/bullet/missile.png", 6, 1, 24, 70, SLOT(missile)),
    Plain("data/character/slow01.png", SLOT(slow01)),
    Plain("data/character/slow02.png", SLOT(slow02)),
    Plain("data/character/slow03.png", SLOT(slow03)),
    Plain("data2/effect/zangeki01.png", SLOT(zangeki01)),
    Plain("data2/bullet/beam_1.png", SLOT(beam1)),
    Plain("data2/bullet/beam_1_2.png", SLOT(beam1_2)),
    Plain("data2/bullet/beam_2.png", SLOT(beam2)),
    Plain("data2/bullet/pshot.png", SLOT(pshotSheet)),
    Cuts("data2/bullet/pshot.png", kPshotCuts, SLOT(pshot)),
    Grid("data/character/scissor_2_1.png", 3, 1, 52, 164, SLOT(scissor2_1)),
    Plain("data/character/scissor_2_2.png", SLOT(scissor2_2)),
    Plain("data/system/continue_haikei.png", SLOT(continueHaikei)),
    Plain("data2/effect/cursor_01.png", SLOT(cursor01)),
    Plain("data2/effect/cursor_02.png", SLOT(cursor02)),
    Plain("data2/effect/k1.png", SLOT(k1)),
    Plain("data2/effect/k2.png", SLOT(k2)),
    Plain("data2/effect/k3.png", SLOT(k3)),
    Grid("data/enemy/fort_snail.png", 4, 1, 96, 96, SLOT(fortSnail)),
    Grid("data/enemy/fort_snail_gun.png", 2, 1, 64, 128, SLOT(fortSnailGun)),
    Grid("data/enemy/Aphididae.png", 3, 1, 48, 48, SLOT(aphididae)),
    Grid("data/enemy/Aphididae_R.png", 3, 1, 48, 48, SLOT(aphididaeR)),
    Grid("data/enemy/Aphididae_U.png", 3, 1, 48, 48, SLOT(aphididaeU)),
    Grid("data/enemy/big.png", 3, 1, 300, 200, SLOT(enemyBig)),
    Grid("data/enemy/middle.png", 2, 1, 200, 150, SLOT(enemyMiddle)),
    Grid("data/character/rovori_shield.png", 4, 4, 100, 150, SLOT(rovoriShield)),
    Grid("data/character/H_LEAVES.png", 6, 1, 150, 100, SLOT(hLeaves)),
    Grid("data/character/bit.png", 7, 1, 48, 48, SLOT(bit)),
    Plain("data/character/Scissor.png", SLOT(scissorSheet)),
    Cuts("data/character/Scissor.png", kScissorCuts, SLOT(scissor)),
    Plain("data/system/continue.png", SLOT(continuePrompt)),
    Grid("data2/effect/shothit.png", 3, 1, 96, 96, SLOT(shotHit)),
    Grid("data/character/Annihilator.png", 3, 1, 64, 90, SLOT(annihilator)),
    Plain("data2/bullet/kaeshiya.png", SLOT(kaeshiya)),
    Plain("data/character/bomb_and_annihi.png", SLOT(bombAndAnnihiSheet)),
    Cuts("data/character/bomb_and_annihi.png", kBombAndAnnihiCuts, SLOT(bombAndAnnihi)),
    Plain("data/character/bit_blade.png", SLOT(bitBlade)),
    Plain("data2/effect/bombpikin.png", SLOT(bombPikin)),
    Plain("data2/bullet/bitlaser2.png", SLOT(bitLaser2)),
    Plain("data2/bullet/bitlaser1.png", SLOT(bitLaser1)),
    Plain("data2/effect/thunder01.png", SLOT(thunder01)),
    Plain("data2/effect/summon.png", SLOT(summon)),
    Grid("data/character/absorb.png", 6, 1, 150, 100, SLOT(absorb)),
    Grid("data2/bullet/enemymissile.png", 3, 1, 25, 50, SLOT(enemyMissile)),
    Grid("data2/effect/missile_exp.png", 4, 2, 100, 100, SLOT(missileExp)),
    Plain("data/system/method_notify1.png", SLOT(methodNotify1)),
    Plain("data/system/method_notify2.png", SLOT(methodNotify2)),
    Grid("data/character/a_core.png", 2, 1, 80, 80, SLOT(aCore)),
    Grid("data/character/ptl.png", 2, 1, 160, 330, SLOT(ptl)),
    Grid("data/character/kata.png", 2, 1, 100, 150, SLOT(kata)),
    Grid("data/character/setsuzoku_te.png", 3, 1, 24, 44, SLOT(setsuzokuTe)),
    Grid("data/character/setsuzoku1.png", 2, 1, 120, 140, SLOT(setsuzoku1)),
    Grid("data/character/bttm.png", 2, 1, 210, 260, SLOT(bttm)),
    Grid("data/character/ude.png", 2, 1, 110, 130, SLOT(ude)),
    Grid("data/character/c.png", 2, 1, 280, 310, SLOT(characterC)),
    Grid("data2/effect/laserpredict.png", 4, 2, 64, 64, SLOT(laserPredict)),
    Grid("data2/effect/d_progno.png", 3, 1, 600, 600, SLOT(dPrognosis)),
    Plain("data2/bullet/missile_big.png", SLOT(missileBig)),
    Plain("data2/effect/hikari.png", SLOT(hikari)),
    Grid("data/system/submenu_2.png", 1, 3, 320, 30, SLOT(submenu2)),
    Plain("data/system/submenu_1.png", SLOT(submenu1)),
    Grid("data2/effect/hit_jiki.png", 2, 3, 200, 200, SLOT(hitJiki)),
    Grid("data/character/shield_spread.png", 4, 2, 256, 256, SLOT(shieldSpread)),
    Grid("data/character/pl_explode.png", 4, 4, 256, 256, SLOT(plExplode)),
    Plain("data/system/continue_auto.png", SLOT(continueAuto)),
    Plain("data/system/autorestart.png", SLOT(autoRestart)),
    Plain("data2/effect/white.png", SLOT(white)),
    Plain("data2/bullet/missile_black.png", SLOT(missileBlack)),
    Plain("data2/bullet/missile_white.png", SLOT(missileWhite)),
    Grid("data2/effect/missle_exp.png", 3, 2, 32, 32, SLOT(missleExp)),
    Grid("data2/effect/laserbreak.png", 4, 2, 75, 70, SLOT(laserBreak)),
    Plain("data2/bullet/fullburst01.png", SLOT(fullBurst01)),
    Plain("data2/bullet/fullburst02.png", SLOT(fullBurst02)),
    Grid("data2/bullet/elimlaser.png", 3, 1, 170, 1024, SLOT(elimLaser)),
    Plain("data2/bullet/fullburst_overload.png", SLOT(fullBurstOverload)),
    Plain("data2/bullet/fullburst_reaction.png", SLOT(fullBurstReaction)),
    Plain("data2/bullet/fullburst_shotfire.png", SLOT(fullBurstShotFire)),
    Plain("data2/bullet/fullburst_shotfire_sub.png", SLOT(fullBurstShotFireSub)),
    Plain("data2/bullet/elim_shot.png", SLOT(elimShot)),
    Plain("data2/bullet/elim_shotparticle.png", SLOT(elimShotParticle)),
    Plain("data2/bullet/elim_blade.png", SLOT(elimBlade)),
    Plain("data2/effect/hibi.png", SLOT(hibi)),
    Grid("data/boss/stage3/tau.png", 5, 2, 48, 96, SLOT(tau)),
    Grid("data/boss/stage3/tau_kurukuru.png", 4, 2, 72, 96, SLOT(tauKurukuru)),
    Grid("data2/bullet/ionring.png", 2, 1, 42, 42, SLOT(ionRing)),
    Grid("data2/effect/methodonly_sign.png", 1, 2, 256, 64, SLOT(methodOnlySign)),
    Plain("data2/effect/ring.png", SLOT(ring)),
    Plain("data2/effect/methodonlybarrier.png", SLOT(methodOnlyBarrier)),
};

// Stage images that several stages load into the same slots.
constexpr ImageEntry kBossCore = Grid("data2/boss/core.png", 2, 1, 110, 90, SLOT(bossCore));
// Stages 1, 4 and 5 all load this one entry, so each fills bossCannonWing with identical
// parameters.
constexpr ImageEntry kBossCannonWing =
    Grid("data2/boss/cannon_wing.png", 4, 2, 240, 240, SLOT(bossCannonWing));
// Shared by stages 1, 4 and 5.
constexpr ImageEntry kBossWing = Grid("data2/boss/wing.png", 2, 1, 280, 250, SLOT(bossWing));
// Fills bossBottom, the slot stage 1's bottom.png fills, from a different file for stages 4 and 5.
constexpr ImageEntry kBottom02 =
    Grid("data2/stage4/bottom02.png", 2, 1, 210, 290, SLOT(bossBottom));
// Fills bossLeg for stages 4 and 5 in place of stage 1's leg.png.
constexpr ImageEntry kLeg02 = Grid("data2/stage4/leg02.png", 2, 1, 160, 280, SLOT(bossLeg));
// Fills bossCannon for stages 4 and 5 with 256 x 412 cells, against 130 x 360 for stage 1's
// cannon.png.
constexpr ImageEntry kCannon02 =
    Grid("data2/stage4/cannon02.png", 2, 1, 256, 412, SLOT(bossCannon));
// Six cells in one row, where stage 1's cannon_cover.png gives six in a 3 x 2 grid, so
// bossCannonCover receives six handles either way.
constexpr ImageEntry kCover02 =
    Grid("data2/stage4/cover02.png", 6, 1, 46, 120, SLOT(bossCannonCover));
// Shared by stages 2, 3 and 4.
constexpr ImageEntry kDango = Grid("data/enemy/dango.png", 2, 1, 128, 128, SLOT(dango));
// Shared by stages 2, 3 and 4.
constexpr ImageEntry kBBeetle = Grid("data/enemy/B_Beetle.png", 3, 1, 150, 200, SLOT(bBeetle));
// Shared by stages 2 and 4.
constexpr ImageEntry kWall2 = Grid("data/enemy/wall2.png", 4, 1, 60, 60, SLOT(wall2));
// Shared by stages 3 and 4.
constexpr ImageEntry kDragonfly =
    Grid("data2/stage3/dragonfly.png", 2, 1, 240, 500, SLOT(dragonfly));
// This entry and the loop, start and end entries after it are shared by stages 4 and 5.
constexpr ImageEntry kLoop1 = Plain("data2\\effect\\loop1.png", SLOT(loop1));
constexpr ImageEntry kLoop2 = Plain("data2\\effect\\loop2.png", SLOT(loop2));
constexpr ImageEntry kLoop3 = Plain("data2\\effect\\loop3.png", SLOT(loop3));
constexpr ImageEntry kLoop4 = Plain("data2\\effect\\loop4.png", SLOT(loop4));
constexpr ImageEntry kStart1 = Plain("data2\\effect\\start1.png", SLOT(start1));
constexpr ImageEntry kEnd1 = Plain("data2\\effect\\end1.png", SLOT(end1));
// Shared by stages 2 and 5.
constexpr ImageEntry kLightwave = Plain("data/boss/stage2/lightwave.png", SLOT(lightwave));

// Stage 1's boss parts, all divided pictures, so no plain sheet is needed for cutting. Freeing
// stage 1 clears bossBody, bossBottom and the other boss slots only where they still hold stage
// 1's handles.
constexpr ImageEntry kStage1Images[] = {
    Grid("data2/boss/body.png", 2, 1, 220, 300, SLOT(bossBody)),
    kBossCore,
    Grid("data2/boss/bottom.png", 2, 1, 210, 290, SLOT(bossBottom)),
    Grid("data2/boss/leg.png", 2, 1, 160, 280, SLOT(bossLeg)),
    Grid("data2/boss/cannon.png", 2, 1, 130, 360, SLOT(bossCannon)),
    Grid("data2/boss/cannon_cover.png", 3, 2, 46, 120, SLOT(bossCannonCover)),
    kBossCannonWing,
    kBossWing,
};

// Stage 2's list. Nothing in it is cut, so every entry is plain or a grid.
constexpr ImageEntry kStage2Images[] = {
    Grid("data/boss/stage2/a_arm.png", 4, 1, 80, 200, SLOT(stage2Arm)),
    Grid("data/boss/stage2/a_leg.png", 4, 1, 170, 300, SLOT(stage2Leg)),
    Grid("data/boss/stage2/a_bdy.png", 2, 1, 140, 140, SLOT(stage2Body)),
    Grid("data/boss/stage2/a_btm.png", 2, 1, 250, 400, SLOT(stage2Bottom)),
    Grid("data/boss/stage2/a_core.png", 2, 1, 80, 80, SLOT(stage2Core)),
    Grid("data/boss/stage2/a_leg_2.png", 3, 1, 70, 100, SLOT(stage2Leg2)),
    Grid("data/boss/stage2/doom.png", 4, 1, 120, 160, SLOT(stage2Doom)),
    Plain("data2/effect/field.png", SLOT(field)),
    Plain("data2/effect/SearchRing.png", SLOT(searchRing)),
    kWall2,
    kDango,
    kBBeetle,
    Grid("data/boss/stage2/vavoro.png", 6, 2, 48, 72, SLOT(vavoro)),
    Grid("data/boss/stage2/vavoro_aura.png", 6, 2, 48, 72, SLOT(vavoroAura)),
    Plain("data/boss/stage2/blade.png", SLOT(stage2Blade)),
    kLightwave,
};

// Stage 3's list: the shared enemies come first, then its own pictures, with no cuts.
constexpr ImageEntry kStage3Images[] = {
    kDango,
    kBBeetle,
    kDragonfly,
    Plain("data2/stage3/suriken.png", SLOT(suriken)),
    Grid("data2/effect/trace.png", 3, 1, 64, 64, SLOT(trace)),
    Plain("data2/effect/smoke.png", SLOT(smoke)),
    Plain("data2/stage3/battery_big.png", SLOT(batteryBig)),
    Plain("data2/stage3/battery_small.png", SLOT(batterySmall)),
    Grid("data2/stage3/battery_set.png", 1, 2, 100, 35, SLOT(batterySet)),
    Plain("data2/stage3/stage3_beam1.png", SLOT(stage3Beam1)),
    Plain("data2/stage3/stage3_beam2.png", SLOT(stage3Beam2)),
    Plain("data2/stage3/stage3_beam3.png", SLOT(stage3Beam3)),
    Plain("data2/stage3/rota_battery.png", SLOT(rotaBattery)),
    Plain("data2/stage3/rota_battery2.png", SLOT(rotaBattery2)),
    Plain("data2/stage3/static_battery.png", SLOT(staticBattery)),
    Plain("data2/stage3/battery_base.png", SLOT(batteryBase)),
    Plain("data2/stage3/canon_into_base.png", SLOT(canonIntoBase)),
    Plain("data2/stage3/canon_into_up.png", SLOT(canonIntoUp)),
    Plain("data2/stage3/gnfield.png", SLOT(gnField)),
    Plain("data2/stage3/mboss_base.png", SLOT(mbossBase)),
    Grid("data2/stage3/3stage_mboss.png", 3, 1, 48, 64, SLOT(stage3Mboss)),
    Grid("data2/stage3/3bottom.png", 2, 1, 512, 512, SLOT(stage3Bottom)),
    Grid("data2/stage3/body_parts.png", 2, 1, 256, 256, SLOT(stage3BodyParts)),
    Grid("data2/stage3/blade.png", 2, 1, 256, 256, SLOT(stage3Blade)),
    Grid("data2/stage3/tail.png", 2, 1, 256, 256, SLOT(stage3Tail)),
    Grid("data2/stage3/core.png", 2, 1, 80, 80, SLOT(stage3Core)),
    Grid("data2/stage3/head.png", 2, 1, 64, 64, SLOT(stage3Head)),
    Grid("data2/stage3/cover.png", 2, 1, 64, 64, SLOT(stage3Cover)),
    Grid("data2/stage3/tailcannon.png", 2, 1, 128, 256, SLOT(stage3TailCannon)),
    Grid("data2/stage3/tailblade.png", 2, 1, 128, 256, SLOT(stage3TailBlade)),
    Plain("data2/stage3/3boss_blade01.png", SLOT(boss3Blade01)),
    Plain("data2/stage3/3boss_blade02.png", SLOT(boss3Blade02)),
    Plain("data2/stage3/3boss_wing01.png", SLOT(boss3Wing01)),
    Plain("data2/stage3/3boss_wing02.png", SLOT(boss3Wing02)),
    Plain("data2/stage3/jumpgate.png", SLOT(jumpGate)),
    Grid("data2/stage3/3body.png", 2, 1, 256, 256, SLOT(stage3Body)),
};

// Stage 4's list. bee_core.png, wall.png and gokiburi.png are each loaded plain directly before
// their cuts. head02.png fills bossBody, the slot stage 1's body.png fills, and the shared entries
// with the 02 files fill the rest of stage 1's boss slots.
constexpr ImageEntry kStage4Images[] = {
    Grid("data2/stage4/Armored_ToTSHi.png", 2, 3, 96, 64, SLOT(armoredTotshi)),
    Plain("data2/stage4/bee_bit.png", SLOT(beeBit)),
    Plain("data2/stage4/bee_core.png", SLOT(beeCoreSheet)),
    Cuts("data2/stage4/bee_core.png", kBeeCoreCuts, SLOT(beeCore)),
    kDango,
    kBBeetle,
    kDragonfly,
    Plain("data2/stage4/wall.png", SLOT(wallSheet)),
    Cuts("data2/stage4/wall.png", kWallCuts, SLOT(wall)),
    Plain("data2/stage4/gokiburi.png", SLOT(gokiburiSheet)),
    Cuts("data2/stage4/gokiburi.png", kGokiburiCuts, SLOT(gokiburi)),
    Grid("data2/stage4/head02.png", 2, 1, 220, 300, SLOT(bossBody)),
    kBossCore,
    kBottom02,
    kLeg02,
    kCannon02,
    kCover02,
    kBossCannonWing,
    kBossWing,
    Plain("data2/stage4/bit.png", SLOT(stage4Bit)),
    kWall2,
    Plain("data\\stage_background\\stage2bg\\stage2bg_corolla01.png", SLOT(corolla01)),
    Plain("data\\stage_background\\stage2bg\\flower4.png", SLOT(flower4)),
    Plain("data\\stage_background\\stage2bg\\flower2.png", SLOT(flower2)),
    Plain("data\\stage_background\\stage2bg\\flower1.png", SLOT(flower1)),
    kLoop1,
    kLoop2,
    kLoop3,
    kLoop4,
    kStart1,
    kEnd1,
    Grid("data2/stage4/roll_bit.png", 4, 1, 128, 128, SLOT(rollBit)),
};

// Stage 5's list. haru.png is loaded plain and then cut, and the boss parts come from the shared
// 02 entries, with no body or core entry.
constexpr ImageEntry kStage5Images[] = {
    Plain("data2/stage5/haru.png", SLOT(haruSheet)),
    Cuts("data2/stage5/haru.png", kHaruCuts, SLOT(haru)),
    kBottom02,
    kLeg02,
    kCannon02,
    kCover02,
    kBossCannonWing,
    kBossWing,
    kLoop1,
    kLoop2,
    kLoop3,
    kLoop4,
    kStart1,
    kEnd1,
    Grid("data2/stage5/elim_base.png", 2, 1, 512, 512, SLOT(elimBase)),
    Plain("data/system/luce.png", SLOT(luce)),
    kLightwave,
};

#undef SLOT

// String equality usable at compile time, since std::strcmp cannot run in a constant expression.
// It advances while both characters match and are not the terminator, and the paths are equal only
// if both stopped at the terminator together. Example: "a.png" against "a.png2" stops at the
// terminator against '2' and gives false.
constexpr bool SamePath(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Checked at compile time: every entry fits its slot, has a sane geometry, and
// every list of cuts is taken from a picture loaded earlier in the same list.
template <size_t N>
constexpr bool ListIsSound(const ImageEntry (&list)[N]) {
    // Any entry that fails a check makes the whole list fail, and the static_assert for that list
    // then stops the build.
    for (size_t i = 0; i < N; ++i) {
        const ImageEntry& e = list[i];
        // Every entry must fill at least one cell and no more than its slot holds: a grid of 9
        // cells needs a capacity of at least 9.
        if (e.CellCount() < 1 || e.CellCount() > e.slot.capacity) return false;
        // Grid cells need a positive width and height; plain entries skip this check.
        if (e.kind == ImageLoadKind::Grid && (e.cellWidth <= 0 || e.cellHeight <= 0)) return false;
        if (e.kind != ImageLoadKind::Cuts) continue;
        for (int c = 0; c < e.cutCount; ++c) {
            const ImageCut& cut = e.cuts[c];
            // Each cut needs a non-negative origin and a positive size.
            if (cut.x < 0 || cut.y < 0 || cut.w <= 0 || cut.h <= 0) return false;
        }
        bool sourceLoaded = false;
        // Any earlier plain load of the same path satisfies this check; at run time CutSource
        // picks the nearest one.
        for (size_t j = 0; j < i; ++j)
            sourceLoaded |= list[j].kind == ImageLoadKind::Plain && SamePath(list[j].path, e.path);
        if (!sourceLoaded) return false;
    }
    return true;
}

// One assertion per list, so a bad entry in any of the six lists fails the build.
static_assert(ListIsSound(kCommonImages));
static_assert(ListIsSound(kStage1Images));
static_assert(ListIsSound(kStage2Images));
static_assert(ListIsSound(kStage3Images));
static_assert(ListIsSound(kStage4Images));
static_assert(ListIsSound(kStage5Images));

}  // namespace

// A view of the static common list, valid for the whole program.
std::span<const ImageEntry> CommonImages() { return kCommonImages; }

// Maps stages 1 to 5 to their lists; any other number gets an empty span, and a loop over it does
// nothing.
std::span<const ImageEntry> StageImages(int stage) {
    switch (stage) {
        case 1: return kStage1Images;
        case 2: return kStage2Images;
        case 3: return kStage3Images;
        case 4: return kStage4Images;
        case 5: return kStage5Images;
        default: return {};
    }
}
