// The look of every picture of the image lists. Enemy entries name how many
// of their cells are bodies drawn normally; the cells after those are glow
// layers the game adds on top.
#include <cstring>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

// One row per picture path: the path FindLook matches, the Look kind PaintLook switches on, a
// number whose meaning depends on the kind, and an optional '|'-separated label list that Label
// splits (nullptr where the painter needs no words). The FortCore and Fortress rows store a piece
// enumerator through int(), so reordering those enums changes which piece a path gets. Numbers are
// not unique across rows: Band 6 appears on elimlaser, bg_boss_resonate02 and summon_line alike.
// Row order only matters if a path were listed twice, since FindLook stops at the first match.
constexpr PictureLook kLooks[] = {
    // --- menus, title and continue screens
    {"data/system/arrow.png", Look::Arrow, 0, nullptr},
    {"data/system/menu.png", Look::Text, 1, nullptr},  // words: menu_text.cpp
    {"data/system/logo.png", Look::Title, 0, "ORBALUNE"},
    {"data/system/title_logo.png", Look::Title, 1, "ORBALUNE|-Hollow Tide-"},
    {"data/system/CAUTION.png", Look::Caution, 0, "CAUTION"},
    {"data/system/HPgauge.png", Look::HpGauge, 0, nullptr},
    {"data/system/result.png", Look::Text, 12, "|R|E|S|U|L|T"},
    {"data/system/continue_noise.png", Look::Noise, 0, nullptr},
    {"data/system/methodicon.png", Look::MethodIcon, 0,
     "Sc|Rj|BB|AO|Ch|St|JD|Sd|DP|Di|BR|IP|VM|FD"},
    {"data/system/menu_explanation1.png", Look::Text, 9, nullptr},  // captions: menu_text.cpp
    {"data/system/menu_explanation2.png", Look::Text, 10, nullptr},
    {"data/system/continue.png", Look::Text, 11, nullptr},
    {"data/system/continue_auto.png", Look::Text, 0, "AUTO CONTINUE"},
    {"data/system/autorestart.png", Look::Text, 0, "AUTO RESTART"},
    {"data/system/continue_haikei.png", Look::Tile, 0, nullptr},
    {"data/system/submenu_1.png", Look::Plate, 3, nullptr},
    {"data/system/submenu_2.png", Look::Plate, 4, nullptr},
    {"data/system/method_notify1.png", Look::Text, 3, "METHOD!"},
    {"data/system/method_notify2.png", Look::Text, 4, "NO GAUGE"},
    {"data/system/luce.png", Look::Glow, 0, nullptr},
    // --- HUD
    {"data/background/frame.png", Look::SidePanel, 0, nullptr},
    {"data/background/gameinterface_ent_rate_status.png", Look::Plate, 0, "SCORE|RATE"},
    {"data/background/gameinterface_log.png", Look::LogPlate, 0, "LOG"},
    {"data/background/gameinterface_orchidname.png", Look::Plate, 1, "ORCHID"},
    {"data/background/gameinterface_charstatus1.png", Look::Plate, 2, "METHOD"},
    {"data/background/gameinterface_charstatus2.png", Look::Plate, 5, "SHIELD"},
    {"data/background/gameinterface_ironclad.png", Look::Text, 5, "IRONCLAD"},
    {"data/background/gameinterface_gauge.png", Look::GaugeRing, 0, nullptr},
    {"data/character/shieldgauge.png", Look::ShieldGauge, 0, nullptr},
    // --- the player, its wings, pods and the Diruvirode form
    {"data/character/player.png", Look::Ship, 0, nullptr},
    {"data/character/Leaves.png", Look::Wing, 0, nullptr},
    {"data/character/H_LEAVES.png", Look::Wing, 1, nullptr},
    {"data/character/rovori.png", Look::Pod, 0, nullptr},
    {"data/character/bit.png", Look::Pod, 1, nullptr},
    {"data/character/Annihilator.png", Look::Pod, 2, nullptr},
    {"data/character/bomb_and_annihi.png", Look::Pod, 3, nullptr},
    {"data/character/a_core.png", Look::Pod, 4, nullptr},
    {"data/character/setsuzoku_te.png", Look::Pod, 5, nullptr},
    {"data2/stage4/bee_bit.png", Look::Pod, 6, nullptr},
    {"data2/stage4/bit.png", Look::Pod, 7, nullptr},
    {"data2/stage4/roll_bit.png", Look::RollingBit, 0, nullptr},
    {"data/character/ptl.png", Look::Mech, 0, nullptr},
    {"data/character/kata.png", Look::Mech, 0, nullptr},
    {"data/character/setsuzoku1.png", Look::Mech, 0, nullptr},
    {"data/character/bttm.png", Look::Mech, 0, nullptr},
    {"data/character/ude.png", Look::Mech, 0, nullptr},
    {"data/character/c.png", Look::Mech, 0, nullptr},
    {"data/character/imtshield.png", Look::Shield, 1, nullptr},
    {"data/character/shield_2.png", Look::Shield, 0, nullptr},
    {"data/character/shield_s.png", Look::Shield, 2, nullptr},
    {"data/character/rovori_shield.png", Look::Shield, 2, nullptr},
    {"data/character/shield_spread.png", Look::Ring, 2, nullptr},
    {"data/character/absorb.png", Look::Ring, 1, nullptr},
    {"data/character/slow01.png", Look::SlowRing, 0, nullptr},
    {"data/character/slow02.png", Look::SlowRing, 1, nullptr},
    {"data/character/slow03.png", Look::SlowRing, 2, nullptr},
    {"data/character/pl_explode.png", Look::Explosion, 1, nullptr},
    {"data/character/bit_blade.png", Look::Blade, 1, nullptr},
    {"data/character/Scissor.png", Look::Blade, 0, nullptr},
    {"data/character/scissor_2_1.png", Look::Blade, 0, nullptr},
    {"data/character/scissor_2_2.png", Look::Blade, 0, nullptr},
    // --- player shots
    {"data2/bullet/pshot.png", Look::Bolt, 0, nullptr},
    {"data2/bullet/kaeshiya.png", Look::Bolt, 1, nullptr},
    {"data2/bullet/elim_shot.png", Look::Bolt, 2, nullptr},
    {"data2/bullet/missile.png", Look::Missile, 0, nullptr},
    {"data2/bullet/missile_big.png", Look::Missile, 1, nullptr},
    {"data2/bullet/missile_black.png", Look::Missile, 2, nullptr},
    {"data2/bullet/missile_white.png", Look::Missile, 3, nullptr},
    {"data2/bullet/hyper_shotfire.png", Look::Flame, 0, nullptr},
    {"data2/bullet/beam_1.png", Look::Band, 0, nullptr},
    {"data2/bullet/beam_1_2.png", Look::Band, 1, nullptr},
    {"data2/bullet/beam_2.png", Look::Band, 2, nullptr},
    {"data2/bullet/bitlaser1.png", Look::Band, 3, nullptr},
    {"data2/bullet/bitlaser2.png", Look::Band, 3, nullptr},
    {"data2/bullet/fullburst01.png", Look::Band, 4, nullptr},
    {"data2/bullet/fullburst02.png", Look::Band, 5, nullptr},
    {"data2/bullet/elimlaser.png", Look::Band, 6, nullptr},
    {"data2/bullet/fullburst_overload.png", Look::Glow, 0, nullptr},
    {"data2/bullet/fullburst_reaction.png", Look::Ring, 0, nullptr},
    {"data2/bullet/fullburst_shotfire.png", Look::Glow, 1, nullptr},
    {"data2/bullet/fullburst_shotfire_sub.png", Look::Glow, 1, nullptr},
    {"data2/bullet/elim_shotparticle.png", Look::Spark, 0, nullptr},
    {"data2/bullet/elim_blade.png", Look::Slash, 0, nullptr},
    {"data2/bullet/hitbox.png", Look::HitMark, 0, nullptr},
    // --- enemy bullets and lasers
    {"data2/bullet/bullet1-2.png", Look::EnemyBullet, 0, nullptr},
    {"data2/bullet/bullet2.png", Look::BigOrb, 0, nullptr},
    {"data2/bullet/laser_b.png", Look::Band, 7, nullptr},
    {"data2/bullet/laser_w.png", Look::Band, 8, nullptr},
    {"data2/bullet/bulletbeam.png", Look::BulletBeam, 0, nullptr},
    {"data2/bullet/bulletbeam_big.png", Look::BulletBeam, 1, nullptr},
    {"data2/bullet/enemymissile.png", Look::Missile, 4, nullptr},
    {"data2/bullet/ionring.png", Look::Ring, 3, nullptr},
    {"data2/bullet/laser_top.png", Look::Glow, 2, nullptr},
    {"data2/effect/laser_notice.png", Look::Orb, 10, nullptr},
    {"data2/stage3/stage3_beam1.png", Look::Orb, 20, nullptr},
    {"data2/stage3/stage3_beam2.png", Look::Orb, 21, nullptr},
    {"data2/stage3/stage3_beam3.png", Look::Band, 9, nullptr},
    {"data/boss/stage2/lightwave.png", Look::Band, 10, nullptr},
    {"data2/effect/thunder01.png", Look::Lightning, 0, nullptr},
    {"data2/effect/laser_danger.png", Look::Text, 6, "DANGER"},
    {"data2/effect/laserpredict.png", Look::Band, 11, nullptr},
    // --- effects
    {"data2/stage3/boss_allaxis.png", Look::Ring, 4, nullptr},
    {"data2/effect/akamoji.png", Look::Text, 7, "WARNING"},
    {"data2/effect/shieldbreak.png", Look::Spark, 1, nullptr},
    {"data2/effect/absorbparticle.png", Look::Spark, 2, nullptr},
    {"data2/effect/beam.png", Look::Band, 12, nullptr},
    {"data2/effect/particle.png", Look::Glow, 3, nullptr},
    {"data2/effect/cube.png", Look::Cube, 0, nullptr},
    {"data2/effect/effect.png", Look::Glow, 4, nullptr},
    {"data2/effect/lockon_cursor.png", Look::Cursor, 0, nullptr},
    {"data2/effect/baku06.png", Look::Explosion, 0, nullptr},
    {"data2/effect/bakuhatsu_particle.png", Look::Spark, 3, nullptr},
    {"data2/effect/bakuhatsu_ring.png", Look::Ring, 5, nullptr},
    {"data2/effect/explosion.png", Look::Explosion, 0, nullptr},
    {"data2/effect/explosion2.png", Look::Explosion, 0, nullptr},
    {"data2/effect/boss.png", Look::Ring, 6, nullptr},
    {"data2/effect/kemuri01.png", Look::Smoke, 0, nullptr},
    {"data2/effect/zangeki01.png", Look::Slash, 1, nullptr},
    {"data2/effect/cursor_01.png", Look::Cursor, 1, nullptr},
    {"data2/effect/cursor_02.png", Look::Cursor, 2, nullptr},
    {"data2/effect/k1.png", Look::Ring, 7, nullptr},
    {"data2/effect/k2.png", Look::Ring, 8, nullptr},
    {"data2/effect/k3.png", Look::Ring, 9, nullptr},
    {"data2/effect/shothit.png", Look::Spark, 4, nullptr},
    {"data2/effect/bombpikin.png", Look::Ring, 10, nullptr},
    {"data2/effect/summon.png", Look::Ring, 11, nullptr},
    {"data2/effect/missile_exp.png", Look::Explosion, 0, nullptr},
    {"data2/effect/d_progno.png", Look::Ring, 12, nullptr},
    {"data2/effect/hikari.png", Look::Glow, 5, nullptr},
    {"data2/effect/hit_jiki.png", Look::Spark, 5, nullptr},
    {"data2/effect/white.png", Look::White, 0, nullptr},
    {"data2/effect/missle_exp.png", Look::Explosion, 0, nullptr},
    {"data2/effect/laserbreak.png", Look::Spark, 6, nullptr},
    {"data2/effect/hibi.png", Look::Crack, 0, nullptr},
    {"data2/effect/methodonly_sign.png", Look::Text, 8, "METHOD ONLY"},
    {"data2/effect/ring.png", Look::Ring, 13, nullptr},
    {"data2/effect/methodonlybarrier.png", Look::Ring, 14, nullptr},
    {"data2/effect/field.png", Look::Glow, 6, nullptr},
    {"data2/effect/SearchRing.png", Look::Ring, 15, nullptr},
    {"data2/effect/trace.png", Look::Glow, 7, nullptr},
    {"data2/effect/smoke.png", Look::Smoke, 1, nullptr},
    {"data2/stage3/gnfield.png", Look::FortCore, int(FortCorePiece::Field), nullptr},
    {"data2/stage3/jumpgate.png", Look::Ring, 17, nullptr},
    {"data2/effect/loop1.png", Look::Glow, 9, nullptr},
    {"data2/effect/loop2.png", Look::Glow, 9, nullptr},
    {"data2/effect/loop3.png", Look::Glow, 9, nullptr},
    {"data2/effect/loop4.png", Look::Glow, 9, nullptr},
    {"data2/effect/start1.png", Look::Glow, 10, nullptr},
    {"data2/effect/end1.png", Look::Glow, 10, nullptr},
    {"data/stage_background/stage2bg/stage2bg_corolla01.png", Look::Flower, 0, nullptr},
    {"data/stage_background/stage2bg/flower4.png", Look::Flower, 1, nullptr},
    {"data/stage_background/stage2bg/flower2.png", Look::Flower, 2, nullptr},
    {"data/stage_background/stage2bg/flower1.png", Look::Flower, 3, nullptr},
    // --- boss approach, stage welcome, explosion bank and the boss overlays
    {"data/graphic/bg_boss01.png", Look::Glow, 17, nullptr},
    {"data/graphic/bg_boss02.png", Look::Glow, 18, nullptr},
    {"data/graphic/bg_boss03.png", Look::Glow, 19, nullptr},
    {"data/graphic/bg_boss04.png", Look::Glow, 20, nullptr},
    {"data/graphic/bg_boss_access.png", Look::Text, 3, "ACCESS"},
    {"data/graphic/bg_boss_becare.png", Look::Band, 4, nullptr},
    {"data/graphic/bg_boss_moji01.png", Look::Text, 3, "WARNING"},
    {"data/graphic/bg_boss_resonate01.png", Look::Band, 5, nullptr},
    {"data/graphic/bg_boss_resonate02.png", Look::Band, 6, nullptr},
    {"data/graphic/bg_boss_ring01.png", Look::Ring, 22, nullptr},
    {"data/graphic/bg_boss_ring02.png", Look::Ring, 23, nullptr},
    {"data/graphic/bg_boss_ring03.png", Look::Ring, 24, nullptr},
    {"data/graphic/bg_boss_ring04.png", Look::Ring, 25, nullptr},
    {"data/graphic/bg_welcome_before.png", Look::Text, 1, "WELCOME TO ORBALUNE"},
    {"data/graphic/bloom.png", Look::Glow, 12, nullptr},
    {"data/graphic/killerinstinct.png", Look::Text, 4, "KILLER INSTINCT"},
    {"data/boss_effect/boss_explosion01.png", Look::Glow, 21, nullptr},
    {"data/boss_effect/boss_explosion02.png", Look::Glow, 22, nullptr},
    {"data/boss_effect/boss_explosion03.png", Look::Glow, 23, nullptr},
    {"data/boss_effect/boss_explosion04.png", Look::Glow, 24, nullptr},
    {"data/boss_effect/boss_explosion05.png", Look::Spark, 0, nullptr},
    {"data/boss_effect/vavoro_effect.png", Look::Glow, 13, nullptr},
    {"data/bosssummon/summon_bg01.png", Look::BackdropBase, 700, nullptr},
    {"data/bosssummon/summon_bg02.png", Look::Glow, 15, nullptr},
    {"data/bosssummon/summon_bg03.png", Look::Glow, 16, nullptr},
    {"data/bosssummon/summon_charactor.png", Look::Text, 2, "SUMMON"},
    {"data/bosssummon/summon_line.png", Look::Band, 6, nullptr},
    {"data/bosssummon/summon_line_vertical.png", Look::Band, 7, nullptr},
    {"data/bosssummon/summon_message.png", Look::Text, 2, "A BOSS IS SUMMONED"},
    {"data/bosssummon/summon_ms_go.png", Look::Text, 1, "GO!"},
    {"data/bosssummon/summon_ms_ready.png", Look::Text, 1, "READY"},
    {"data/bosssummon/summon_ring01.png", Look::Ring, 26, nullptr},
    {"data/bosssummon/summon_ring02.png", Look::Ring, 27, nullptr},
    {"data/continue_effect/continue_noise.png", Look::Noise, 0, nullptr},
    {"data/falsewarning/electronpattern.png", Look::Tile, 1, nullptr},
    {"data/falsewarning/f_warining.png", Look::Text, 3, "WARNING"},
    {"data/falsewarning/wave.png", Look::Band, 8, nullptr},
    // stage 4: fire rings, flowers and leaves of the plants, a lattice
    // floor turning to water, glass walls, sky and the gate
    {"data/stage_background/stage4bg/firewall.png", Look::FireRing, 40, nullptr},
    {"data/stage_background/stage4bg/4boss_particle.png", Look::Spark, 3, nullptr},
    {"data/stage_background/stage4bg/flower01.png", Look::Blossom, 920, nullptr},
    {"data/stage_background/stage4bg/leaf02.png", Look::Leaf, 300, nullptr},
    {"data/stage_background/stage4bg/dummy.png", Look::Bark, 120, nullptr},
    {"data/stage_background/stage4bg/line02.png", Look::RibbonLine, 520, nullptr},
    {"data/stage_background/stage4bg/circle.png", Look::Ring, 12, nullptr},
    {"data/stage_background/stage4bg/skybox/hikari.png", Look::Glow, 0, nullptr},
    {"data/stage_background/stage4bg/bg_glass.png", Look::Glass, 460, nullptr},
    {"data/stage_background/stage4bg/sun.png", Look::Sun, 60, nullptr},
    {"data/stage_background/stage4bg/minamo.png", Look::Water, 560, nullptr},
    {"data/stage_background/stage4bg/pattarn.png", Look::Pattern, 820, nullptr},
    {"data/stage_background/stage4bg/kousi.png", Look::Lattice, 500, nullptr},
    {"data/stage_background/stage4bg/open_the_gate.png", Look::Gate, 130, nullptr},
    {"data/stage_background/stage4bg/stage4chikei.png", Look::TerrainBand, 330, nullptr},
    {"data/stage_background/stage4bg/4boss_texture1.png", Look::TubeSkin, 700, nullptr},
    {"data/stage_background/stage4bg/4boss_texture2.png", Look::TubeSkin, 1540, nullptr},
    {"data/stage_background/stage4bg/4boss_texture3.png", Look::TubeSkin, 980, nullptr},
    {"data/stage_background/stage4bg/4boss_skybox.png", Look::SkyBand, 580, nullptr},
    {"data/stage_background/stage4bg/analogtv_effect.png", Look::Noise, 1, nullptr},
    {"data/stage_background/stage4bg/skybox/top.png", Look::SkyFace, 0, nullptr},
    {"data/stage_background/stage4bg/skybox/side1.png", Look::SkyFace, 1, nullptr},
    {"data/stage_background/stage4bg/skybox/side2.png", Look::SkyFace, 2, nullptr},
    {"data/stage_background/stage4bg/skybox/side3.png", Look::SkyFace, 3, nullptr},
    {"data/stage_background/stage4bg/skybox/side4.png", Look::SkyFace, 4, nullptr},
    {"data/stage_background/stage4bg/skybox/bottom.png", Look::SkyFace, 5, nullptr},
    {"data/stage_background/stage4bg/enemylevelup.png", Look::Text, 6,
     "ENEMY LEVEL UP|THE ENEMY GROWS STRONGER|LEVEL 2|LEVEL 3|LEVEL 4|LEVEL 5|- - - - - - - -"},
    {"data/stage_background/stage4bg/4boss_particle_2.png", Look::Spark, 7, nullptr},
    // stage 5: a pale line of light, the fire ring, a right-scrolling violet
    // panorama, 32 glyphs for the finale's noise and its three-shade flashes
    {"data/stage_background/stage5bg/stage5line.png", Look::Band, 10, nullptr},
    {"data/stage_background/stage5bg/firering.png", Look::Ring, 33, nullptr},
    {"data/stage_background/stage5bg/stage5bg_tex.png", Look::BackdropScroll, 1760, nullptr},
    {"data/stage_background/stage5bg/stage5_moji.png", Look::Text, 0,
     "\u0391|\u0392|\u0393|\u0394|\u0398|\u039B|\u039E|\u03A0|\u03A3|\u03A6|\u03A8|\u03A9|0|1|2|3|4|5|6|7|8|9|"
     "#|%|&|@|?|!|+|=|*|\u00A7"},
    {"data/stage_background/stage5bg/haru_fx.png", Look::Glow, 11, nullptr},
    {"data/stage_background/stage4bg/emergency_gr.png", Look::Text, 7, "/ / / / / /|EMERGENCY"},
    // --- the title and menu background (scroll layers dimmed: they sit behind text)
    {"data/graphic/menu_bg01.png", Look::BackdropBase, 600, nullptr},
    {"data/graphic/menu_bg02.png", Look::BackdropScroll, 10520, nullptr},
    {"data/graphic/menu_bg03.png", Look::BackdropScroll, 11880, nullptr},
    {"data/graphic/menu_bg04.png", Look::BackdropScroll, 12480, nullptr},  // scrolls up
    {"data/graphic/menu_bg05.png", Look::BackdropScroll, 11750, nullptr},
    // stage 3: backdrops darkening from teal to green to violet, the green
    // ornament, the mosaic, five rings, the seven wall skins and the cube
    {"stage3bg/stage3_haikei01.png", Look::BackdropBase, 520, nullptr},
    {"stage3bg/stage3_haikei02.png", Look::BackdropBase, 360, nullptr},
    {"stage3bg/stage3_haikei03.png", Look::BackdropBase, 760, nullptr},
    {"stage3bg/stage3_greenmoyou.png", Look::Ornament, 350, nullptr},
    {"stage3bg/stage3_mosaic.png", Look::Mosaic, 480, nullptr},
    {"stage3bg/stage3_ring01.png", Look::Ring, 28, nullptr},
    {"stage3bg/stage3_ring02.png", Look::Ring, 29, nullptr},
    {"stage3bg/stage3_ring03.png", Look::Ring, 30, nullptr},
    {"stage3bg/stage3_ring04.png", Look::Ring, 31, nullptr},
    {"stage3bg/stage3_ring05.png", Look::Ring, 32, nullptr},
    {"stage3bg/stage3_pillar01.png", Look::WallSkin, 500, nullptr},
    {"stage3bg/stage3_pillar02.png", Look::WallSkin, 540, nullptr},
    {"stage3bg/stage3_pillar03.png", Look::WallSkin, 580, nullptr},
    {"stage3bg/stage3_pillar04.png", Look::WallSkin, 420, nullptr},
    {"stage3bg/stage3_pillar05.png", Look::WallSkin, 460, nullptr},
    {"stage3bg/stage3_pillar06.png", Look::WallSkin, 620, nullptr},
    {"stage3bg/stage3_pillar07.png", Look::WallSkin, 660, nullptr},
    {"stage3bg/stage3_cube.png", Look::CubeSkin, 500, nullptr},
    // stage 3: the fortress the camera climbs (its walls, head, core and shaft)
    {"data2/stage3/c4_w1.png", Look::Fortress, int(FortressPiece::WallNear), nullptr},
    {"data2/stage3/c4_w2.png", Look::Fortress, int(FortressPiece::WallFar), nullptr},
    {"data2/stage3/c4_main.png", Look::Fortress, int(FortressPiece::WallFront), nullptr},
    {"data2/stage3/c4_w1_ad.png", Look::Fortress, int(FortressPiece::WallNearGlow), nullptr},
    {"data2/stage3/c4_w2_ad.png", Look::Fortress, int(FortressPiece::WallFarGlow), nullptr},
    {"data2/stage3/cl_head.png", Look::Fortress, int(FortressPiece::Head), nullptr},
    {"data2/stage3/ommateum.png", Look::Fortress, int(FortressPiece::Eye), nullptr},
    {"data2/stage3/generator.png", Look::Fortress, int(FortressPiece::Generator), nullptr},
    {"data2/stage3/bc_main.png", Look::Fortress, int(FortressPiece::CoreBody), nullptr},
    {"data2/stage3/bc_02.png", Look::Fortress, int(FortressPiece::CoreArm), nullptr},
    {"data2/stage3/bc_03.png", Look::Fortress, int(FortressPiece::CoreCap), nullptr},
    {"data2/stage3/bc_04.png", Look::Fortress, int(FortressPiece::CoreSide), nullptr},
    {"data2/stage3/bc_01.png", Look::Fortress, int(FortressPiece::CoreTop), nullptr},
    {"data2/stage3/back.png", Look::Fortress, int(FortressPiece::ShaftBack), nullptr},
    {"data2/stage3/center.png", Look::Fortress, int(FortressPiece::ShaftCentre), nullptr},
    {"data2/stage3/left.png", Look::Fortress, int(FortressPiece::ShaftSide), nullptr},
    {"data2/stage3/upper.png", Look::Fortress, int(FortressPiece::ShaftStrut), nullptr},
    {"data/graphic/menu_ring01.png", Look::Ring, 18, nullptr},
    {"data/graphic/menu_ring02.png", Look::Ring, 19, nullptr},
    {"data/graphic/menu_ring03.png", Look::Ring, 20, nullptr},
    {"data/graphic/menu_ring04.png", Look::Ring, 21, nullptr},
    {"data/graphic/menu_line.png", Look::BackdropScroll, 11500, nullptr},
    {"data/graphic/menu_line2.png", Look::BackdropScroll, 11560, nullptr},
    {"data/graphic/menu_particle.png", Look::Glow, 11, nullptr},
    // --- stage backgrounds: every layer in its own hue
    {"data/stage_background/noscroll01.png", Look::BackdropBase, 620, nullptr},
    {"data/stage_background/scroll01.png", Look::BackdropScroll, 540, nullptr},
    {"data/stage_background/scroll02.png", Look::BackdropScroll, 80, nullptr},
    {"data/stage_background/scroll03.png", Look::BackdropScroll, 330, nullptr},
    {"data/stage_background/yoko_scroll01.png", Look::BackdropScroll, 1150, nullptr},
    {"data/stage_background/moyou_01.png", Look::BackdropScroll, 800, nullptr},
    {"data/stage_background/moyou_02.png", Look::BackdropScroll, 450, nullptr},
    {"data/stage_background/moyou_03.png", Look::BackdropScroll, 950, nullptr},
    {"data/stage_background/scroll_bg05.png", Look::BackdropScroll, 700, nullptr},
    {"data/stage_background/chikei_01.png", Look::BackdropTerrain, 100, nullptr},
    {"data/stage_background/chikei_02.png", Look::BackdropTerrain, 280, nullptr},
    {"data/stage_background/chikei_03.png", Look::BackdropTerrain, 50, nullptr},
    {"data/stage_background/chikei_04.png", Look::BackdropTerrain, 400, nullptr},
    // --- stage 2 and its boss: every layer in its own hue
    {"data/stage_background/stage2bg/stage2_bg1.png", Look::BackdropScroll, 170, nullptr},
    {"data/stage_background/stage2bg/stage2_bg2.png", Look::BackdropBase, 380, nullptr},
    {"data/stage_background/stage2bg/stage2_bg3.png", Look::BackdropScroll, 290, nullptr},
    {"data/stage_background/stage2bg/stage2bg_glunge1.png", Look::Ring, 28, nullptr},
    {"data/stage_background/stage2bg/stage2bg_glunge2.png", Look::BackdropScroll, 720, nullptr},
    {"data/stage_background/stage2bg/stage2_bglight.png", Look::Glow, 25, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta01.png", Look::BackdropTerrain, 760, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta02.png", Look::BackdropTerrain, 400, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta03.png", Look::BackdropTerrain, 960, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta04.png", Look::BackdropTerrain, 150, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta05.png", Look::BackdropTerrain, 300, nullptr},
    {"data/stage_background/stage2bg/bg_tsuta06.png", Look::BackdropTerrain, 600, nullptr},
    {"data/stage_background/stage2bg/flower_glow.png", Look::Glow, 26, nullptr},
    {"data/stage_background/stage2bg/flower3.png", Look::Flower, 4, nullptr},
    {"data/stage_background/stage2bg/flower5.png", Look::Flower, 5, nullptr},
    {"data/stage_background/stage2bg/flower6.png", Look::Flower, 6, nullptr},
    {"data/stage_background/stage2bg/flower_head1.png", Look::Glow, 27, nullptr},
    {"data/stage_background/stage2bg/flower_head2.png", Look::Glow, 28, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal01.png", Look::Petal, 0, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal02.png", Look::Petal, 1, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal03.png", Look::Petal, 2, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal04.png", Look::Petal, 3, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal05.png", Look::Petal, 4, nullptr},
    {"data/stage_background/stage2bg/stage2bg_patal06.png", Look::Petal, 5, nullptr},
    {"data/stage_background/stage2bg/2boss_bg02.png", Look::Tile, 3, nullptr},
    {"data/stage_background/stage2bg/stage2bg_moji.png", Look::LeafLight, 110, nullptr},
    {"data/stage_background/bg_shin2boss01.png", Look::BackdropScroll, 110, nullptr},
    {"data/stage_background/bg_shin2boss02.png", Look::Glow, 29, nullptr},
    {"data/stage_background/bg_shin2boss03.png", Look::BackdropScroll, 2850, nullptr},
    {"data/stage_background/bg_shin2boss04.png", Look::Glow, 30, nullptr},
    {"data/stage_background/bg_shin2boss05.png", Look::BackdropScroll, 640, nullptr},
    // --- enemies and bosses: body cells, then glow layers
    {"data/enemy/fort_snail.png", Look::Enemy, 3, nullptr},
    {"data/enemy/fort_snail_gun.png", Look::Enemy, 1, nullptr},
    {"data/enemy/Aphididae.png", Look::Enemy, 1, nullptr},
    {"data/enemy/Aphididae_R.png", Look::Enemy, 1, nullptr},
    {"data/enemy/Aphididae_U.png", Look::Enemy, 1, nullptr},
    {"data/enemy/big.png", Look::Enemy, 1, nullptr},
    {"data/enemy/middle.png", Look::Enemy, 1, nullptr},
    {"data/enemy/dango.png", Look::Dumpling, 0, nullptr},
    {"data/enemy/B_Beetle.png", Look::Beetle, 0, nullptr},
    {"data/enemy/wall2.png", Look::Wall, 0, nullptr},
    {"data/boss/stage3/tau.png", Look::Stage3Boss, 14, nullptr},
    {"data/boss/stage3/tau_kurukuru.png", Look::Stage3Boss, 14, nullptr},
    {"data2/boss/body.png", Look::Enemy, 1, nullptr},
    {"data2/boss/core.png", Look::Enemy, 1, nullptr},
    {"data2/boss/bottom.png", Look::Enemy, 1, nullptr},
    {"data2/boss/leg.png", Look::Enemy, 1, nullptr},
    {"data2/boss/cannon.png", Look::Enemy, 1, nullptr},
    {"data2/boss/cannon_cover.png", Look::Enemy, 3, nullptr},
    {"data2/boss/cannon_wing.png", Look::Enemy, 4, nullptr},
    {"data2/boss/wing.png", Look::Enemy, 1, nullptr},
    // the stage-2 walker and its second form, piece by piece (looks_stage2_boss.cpp)
    {"data/boss/stage2/a_btm.png", Look::Walker, 0, nullptr},
    {"data/boss/stage2/a_bdy.png", Look::Walker, 1, nullptr},
    {"data/boss/stage2/a_arm.png", Look::Walker, 2, nullptr},
    {"data/boss/stage2/a_leg.png", Look::Walker, 3, nullptr},
    {"data/boss/stage2/a_leg_2.png", Look::Walker, 4, nullptr},
    {"data/boss/stage2/a_core.png", Look::Walker, 5, nullptr},
    {"data/boss/stage2/blade.png", Look::Walker, 6, nullptr},
    {"data/boss/stage2/vavoro.png", Look::Walker, 7, nullptr},
    {"data/boss/stage2/vavoro_aura.png", Look::Walker, 8, nullptr},
    {"data/boss/stage2/doom.png", Look::Walker, 9, nullptr},
    {"data2/stage3/dragonfly.png", Look::Enemy, 1, nullptr},  // cell 1 is added over it
    {"data2/stage3/suriken.png", Look::Blade, 3, nullptr},
    {"data2/stage3/battery_big.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/battery_small.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/battery_set.png", Look::Enemy, 2, nullptr},
    {"data2/stage3/rota_battery.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/rota_battery2.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/static_battery.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/battery_base.png", Look::Enemy, 1, nullptr},
    {"data2/stage3/canon_into_base.png", Look::FortCore, int(FortCorePiece::BatteryBase), nullptr},
    {"data2/stage3/canon_into_up.png", Look::FortCore, int(FortCorePiece::BatteryBarrel), nullptr},
    {"data2/stage3/mboss_base.png", Look::FortCore, int(FortCorePiece::Mount), nullptr},
    {"data2/stage3/3stage_mboss.png", Look::FortCore, int(FortCorePiece::Heart), nullptr},
    {"data2/stage3/3bottom.png", Look::Stage3Boss, 0, nullptr},
    {"data2/stage3/body_parts.png", Look::Stage3Boss, 6, nullptr},
    {"data2/stage3/blade.png", Look::Stage3Boss, 5, nullptr},
    {"data2/stage3/tail.png", Look::Stage3Boss, 7, nullptr},
    {"data2/stage3/core.png", Look::Stage3Boss, 4, nullptr},
    {"data2/stage3/head.png", Look::Stage3Boss, 2, nullptr},
    {"data2/stage3/cover.png", Look::Stage3Boss, 3, nullptr},
    {"data2/stage3/tailcannon.png", Look::Stage3Boss, 9, nullptr},
    {"data2/stage3/tailblade.png", Look::Stage3Boss, 8, nullptr},
    {"data2/stage3/3boss_blade01.png", Look::Stage3Boss, 10, nullptr},
    {"data2/stage3/3boss_blade02.png", Look::Stage3Boss, 11, nullptr},
    {"data2/stage3/3boss_wing01.png", Look::Stage3Boss, 12, nullptr},
    {"data2/stage3/3boss_wing02.png", Look::Stage3Boss, 13, nullptr},
    {"data2/stage3/3body.png", Look::Stage3Boss, 1, nullptr},
    {"data2/stage4/Armored_ToTSHi.png", Look::Enemy, 6, nullptr},
    {"data2/stage4/bee_core.png", Look::Enemy, 2, nullptr},
    {"data2/stage4/wall.png", Look::Wall, 0, nullptr},
    {"data2/stage4/gokiburi.png", Look::InsectPart, 0, nullptr},
    {"data2/stage4/head02.png", Look::BossHead, 0, nullptr},
    {"data2/stage4/bottom02.png", Look::BossTrunk, 0, nullptr},
    {"data2/stage4/leg02.png", Look::BossArm, 0, nullptr},
    {"data2/stage4/cannon02.png", Look::BossCannon, 0, nullptr},
    {"data2/stage4/cover02.png", Look::CannonCover, 0, nullptr},
    {"data2/stage5/haru.png", Look::Enemy, 54, nullptr},
    {"data2/stage5/elim_base.png", Look::Enemy, 2, nullptr},
};

}  // namespace

// Linear search of kLooks by exact, case-sensitive string equality, returning a pointer into the
// static table, which stays valid for the whole run, or nullptr when the path is not listed. The
// key must be spelled as the table spells it, prefix included: most rows begin with data/ or
// data2/, but the stage-3 backdrop rows begin with stage3bg/, and CAUTION.png only matches with
// its capitals. A nullptr result must not reach PaintLook, which dereferences the row without a
// check.
const PictureLook* FindLook(const std::string& path) {
    // Each lookup walks from the top, so its cost grows with the row count, and the first row
    // whose path equals the key wins.
    for (const PictureLook& look : kLooks)
        if (path == look.path) return &look;
    // No row matched: there is no default look to fall back on.
    return nullptr;
}

// Returns the n-th segment, counting from zero, of a '|'-separated list. For "ORBALUNE|-Hollow
// Tide-", n = 0 gives "ORBALUNE" and n = 1 gives "-Hollow Tide-". An index past the last segment
// yields the last one: with "SCORE|RATE" and n = 5, the first pass moves to "RATE", the second
// finds no bar and stops, so "RATE" comes back. A negative n skips the loop and gives the first
// segment.
std::string Label(const char* labels, int n) {
    // Rows without labels hold nullptr, and they get an empty string before strchr is ever
    // reached.
    if (!labels) return {};
    const char* start = labels;
    // Each pass skips exactly one segment by stepping just past the next bar, so start always sits
    // at the beginning of a segment.
    for (int i = 0; i < n; ++i) {
        const char* bar = std::strchr(start, '|');
        // Running out of bars leaves start on the final segment, which is why a large n clamps to
        // it instead of running off the string.
        if (!bar) break;
        start = bar + 1;
    }
    // The segment ends at the next bar, or at the terminating zero when it is the last one.
    // Leading or doubled bars give empty segments: "|R|E|S|U|L|T" yields "" for n = 0 and "R"
    // through "T" for n = 1 to 6.
    const char* end = std::strchr(start, '|');
    // Splitting on a single byte also holds for the stage-5 glyph list when its literal is stored
    // as UTF-8, because every byte of a multi-byte UTF-8 sequence is 0x80 or above and so never
    // equals '|'.
    return end ? std::string(start, end) : std::string(start);
}

// Two fixed, fully opaque colours picked by row: row 0 gets the pink-red {255, 70, 110}, and every
// other row, negatives and rows past 1 included, gets the blue {70, 150, 255}.
Rgba BulletColour(int row) { return row == 0 ? Rgba{255, 70, 110, 255} : Rgba{70, 150, 255, 255}; }

// Paints one cell of a sheet. It builds a CellPainter over the rectangle at (x, y), w by h, and
// lets the cell's Look kind pick the painter family. c.look is dereferenced without a check, so it
// must point at a table row, for instance a non-null FindLook result. Every branch reports true
// except the screen group, whose result is PaintScreen's own, so a false return can only come from
// those kinds.
bool PaintLook(Canvas& canvas, int x, int y, int w, int h, const LookCell& c) {
    // Built once before the switch, so every branch draws into the same cell rectangle; only the
    // screen branch also gets the raw canvas.
    CellPainter p(canvas, x, y, w, h);
    // Several kinds share one painter, which then tells them apart through c itself. A Look
    // enumerator added without a case here lands in default and is drawn by PaintEffect.
    switch (c.look->look) {
        // The player ship, wings, pods and mech parts share the painter of the ordinary enemy
        // rows; for the enemy rows the number is the body-cell count, and the cells after it are
        // glow layers.
        case Look::Ship:
        case Look::Wing:
        case Look::Pod:
        case Look::Mech:
        case Look::Enemy: PaintCraft(p, c); return true;
        // Walls, the dumpling and the insect part go to the stage-4 craft painter, the wall2 row
        // under data/enemy as well as the wall row under data2/stage4.
        case Look::Wall:
        case Look::Dumpling:
        case Look::InsectPart: PaintStage4Craft(p, c); return true;
        // Stage3Boss rows carry numbers 0 to 14 in the table, with tau.png and tau_kurukuru.png
        // both at 14, and all of them reach this one painter.
        case Look::Stage3Boss: PaintStage3Boss(p, c); return true;
        // RollingBit is grouped with the stage-4 boss parts rather than with the Pod rows above,
        // so roll_bit.png is drawn by PaintStage4Boss while bee_bit.png and bit.png of the same
        // folder go to PaintCraft.
        case Look::BossHead:
        case Look::BossTrunk:
        case Look::BossArm:
        case Look::BossCannon:
        case Look::CannonCover:
        case Look::RollingBit: PaintStage4Boss(p, c); return true;
        // The walker rows use 0 to 9, one per listed piece from a_btm through doom.
        case Look::Walker: PaintStage2Boss(p, c); return true;
        case Look::Beetle: PaintBeetle(p, c); return true;
        // Shots of both sides, beams, bands, missiles, blades and slashes share PaintShot;
        // suriken.png reaches it as a Blade and the boss-approach and summon lines as Bands.
        case Look::EnemyBullet:
        case Look::BigOrb:
        case Look::Orb:
        case Look::BulletBeam:
        case Look::Band:
        case Look::Lightning:
        case Look::Bolt:
        case Look::Missile:
        case Look::Blade:
        case Look::Slash:
        case Look::Flame:
        case Look::HitMark: PaintShot(p, c); return true;
        // Fort-core rows pass a FortCorePiece value converted with int() as their number.
        case Look::FortCore: PaintFortCore(p, c); return true;
        // The screen group is the only one handed the canvas and cell origin besides the painter,
        // and the only one whose success is passed back rather than assumed.
        case Look::SidePanel:
        case Look::Plate:
        case Look::LogPlate:
        case Look::GaugeRing:
        case Look::ShieldGauge:
        case Look::HpGauge:
        case Look::Text:
        case Look::Title:
        case Look::Caution:
        case Look::MethodIcon:
        case Look::Tile:
        // PaintScreen receives x and y but not w or h, so the cell size reaches it only through p.
        case Look::Noise: return PaintScreen(canvas, p, x, y, c);
        // Backdrop layers, the ornament, the mosaic and the wall, cube and leaf-light skins; their
        // numbers run from 50 to 12480 in the table and are read by PaintBackground.
        case Look::BackdropBase:
        case Look::BackdropScroll:
        case Look::BackdropTerrain:
        case Look::Ornament:
        case Look::Mosaic:
        case Look::WallSkin:
        case Look::CubeSkin:
        case Look::LeafLight: PaintBackground(p, c); return true;
        // Every stage-4 scenery kind goes to PaintStage4; the SkyFace rows number the six skybox
        // faces 0 to 5 in the order top, side1 to side4, bottom, as the table lists them.
        case Look::FireRing:
        case Look::Blossom:
        case Look::Leaf:
        case Look::Bark:
        case Look::RibbonLine:
        case Look::Glass:
        case Look::Sun:
        case Look::Water:
        case Look::Pattern:
        case Look::Lattice:
        case Look::Gate:
        case Look::TerrainBand:
        case Look::TubeSkin:
        case Look::SkyBand:
        case Look::SkyFace: PaintStage4(p, c); return true;
        // Fortress rows pass a FortressPiece value converted with int() as their number.
        case Look::Fortress: PaintFortress(p, c); return true;
        // Any kind not named above lands here, among them the Arrow, Glow, Ring, SlowRing, Spark,
        // Explosion, Smoke, Shield, Cursor, Flower and Petal rows of the table. It also catches
        // any new enumerator, and like the other painter calls it always reports success.
        default: PaintEffect(p, c); return true;
    }
}

}  // namespace sample_data
