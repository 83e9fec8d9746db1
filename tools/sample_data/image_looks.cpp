// Sizes chosen from how the game draws each picture: pivots and placements
// fix the extent where it is drawn about a point (a pivot at the centre of a
// W x H picture), the rest take a size that reads well at the drawn scale.
#include "tools/sample_data/image_looks.h"

namespace sample_data {
namespace {

constexpr bool kSprite = false;
constexpr bool kBackground = true;

constexpr ImageLook kLooks[] = {
    // --- common: menus, title and continue screens
    {"data/system/logo.png", 400, 144, kSprite},              // pivot (200, 72) at the centre
    {"data/system/title_logo.png", 750, 150, kSprite},        // top-left at (25, 175)
    {"data/system/CAUTION.png", 300, 300, kSprite},           // pivot (150, 150), scale size / 300
    {"data/system/HPgauge.png", 370, 32, kSprite},            // at (215, 5) behind the boss bar
    {"data/system/continue_noise.png", 512, 64, kBackground}, // noise band stretched over a quad
    {"data/system/continue.png", 500, 300, kSprite},          // prompt at (150, 220), pulsed about (400, 370)
    {"data/system/continue_auto.png", 400, 64, kSprite},      // label centred at (400, 300)
    {"data/system/autorestart.png", 400, 64, kSprite},
    {"data/system/continue_haikei.png", 400, 60, kBackground},  // strip tile, 400 wide
    {"data/system/submenu_1.png", 320, 56, kSprite},          // panel head at (440, 100), title at y 130-150
    {"data/system/method_notify1.png", 122, 32, kSprite},     // top-left at (x - 61, y)
    {"data/system/method_notify2.png", 122, 32, kSprite},
    {"data/system/luce.png", 64, 64, kSprite},                // centred at scale 15
    {"data/background/frame.png", 0, 0, kBackground},         // side panels
    // --- common: HUD plates
    {"data/background/gameinterface_ent_rate_status.png", 175, 160, kSprite},  // at (625, 0)
    {"data/background/gameinterface_log.png", 150, 260, kSprite},    // centred at (705, 420), x1.2
    {"data/background/gameinterface_orchidname.png", 175, 40, kSprite},        // at (625, 168)
    {"data/background/gameinterface_charstatus1.png", 198, 40, kSprite},       // at (0, 20)
    {"data/background/gameinterface_charstatus2.png", 198, 60, kSprite},       // at (0, 158)
    {"data/background/gameinterface_ironclad.png", 130, 58, kSprite},  // pivot (65, 29)
    {"data/background/gameinterface_gauge.png", 128, 128, kSprite},  // ring about its centre
    // --- common: player and player weapons
    {"data/character/slow01.png", 200, 200, kSprite},         // pivot (100, 100)
    {"data/character/slow02.png", 200, 200, kSprite},
    {"data/character/slow03.png", 200, 200, kSprite},
    {"data/character/scissor_2_2.png", 52, 170, kSprite},  // pivots (34, 164), (18, 164)
    {"data/character/bit_blade.png", 96, 96, kSprite},
    {"data2/bullet/hyper_shotfire.png", 102, 180, kSprite},   // pivot (51, 156)
    {"data2/bullet/beam_1.png", 64, 128, kSprite},            // stretched onto beam quads
    {"data2/bullet/beam_1_2.png", 64, 128, kSprite},
    {"data2/bullet/beam_2.png", 64, 128, kSprite},
    {"data2/bullet/kaeshiya.png", 36, 96, kSprite},           // pivot (18, 48)
    {"data2/bullet/bitlaser1.png", 64, 160, kSprite},         // pivot (32, 80)
    {"data2/bullet/bitlaser2.png", 64, 24, kSprite},          // body pieces 24 apart
    {"data2/bullet/missile_big.png", 32, 64, kSprite},        // 20 x 40 hit box
    {"data2/bullet/missile_black.png", 32, 64, kSprite},
    {"data2/bullet/missile_white.png", 62, 50, kSprite},      // pivot (31, 25)
    {"data2/bullet/fullburst01.png", 512, 1024, kSprite},     // pivot (256, 1024)
    {"data2/bullet/fullburst02.png", 512, 1024, kSprite},
    {"data2/bullet/fullburst_overload.png", 256, 256, kSprite},
    {"data2/bullet/fullburst_reaction.png", 256, 256, kSprite},
    {"data2/bullet/fullburst_shotfire.png", 256, 256, kSprite},
    {"data2/bullet/fullburst_shotfire_sub.png", 128, 128, kSprite},
    {"data2/bullet/elim_shot.png", 128, 192, kSprite},        // pivot (64, 96)
    {"data2/bullet/elim_shotparticle.png", 32, 32, kSprite},
    {"data2/bullet/elim_blade.png", 256, 128, kSprite},
    // --- common: effects
    {"data2/stage3/boss_allaxis.png", 128, 128, kSprite},
    {"data2/effect/akamoji.png", 256, 64, kSprite},
    {"data2/effect/shieldbreak.png", 128, 128, kSprite},      // centred at scale 1.5
    {"data2/effect/beam.png", 128, 64, kSprite},              // stretched along the beam
    {"data2/effect/baku06.png", 256, 256, kSprite},
    {"data2/effect/bakuhatsu_ring.png", 128, 128, kSprite},
    {"data2/effect/laser_notice.png", 32, 32, kSprite},       // sprite repeated along a line
    {"data2/effect/boss.png", 128, 128, kSprite},             // centred, scale up to 5
    {"data2/effect/kemuri01.png", 200, 200, kSprite},         // pivot (100, 100)
    {"data2/effect/zangeki01.png", 256, 64, kSprite},         // stretched, 256 x scale wide
    {"data2/effect/cursor_01.png", 128, 128, kSprite},
    {"data2/effect/cursor_02.png", 64, 64, kSprite},
    {"data2/effect/k1.png", 256, 256, kSprite},
    {"data2/effect/k2.png", 256, 256, kSprite},
    {"data2/effect/k3.png", 256, 256, kSprite},
    {"data2/effect/bombpikin.png", 64, 64, kSprite},          // scale grows 0.25 per frame
    {"data2/effect/thunder01.png", 64, 256, kSprite},         // stretched onto a long quad
    {"data2/effect/summon.png", 256, 256, kSprite},
    {"data2/effect/hikari.png", 256, 256, kSprite},
    {"data2/effect/white.png", 64, 64, kSprite},
    {"data2/effect/hibi.png", 800, 600, kSprite},             // centred on the screen at scale 1
    {"data2/effect/ring.png", 256, 256, kSprite},
    {"data2/effect/methodonlybarrier.png", 256, 256, kSprite},
    // --- stage 2
    {"data2/effect/field.png", 256, 256, kSprite},
    {"data2/effect/SearchRing.png", 512, 512, kSprite},       // scale size / 512
    // pivot (96, 128) on the claw tip; drawn at 0.7 along the foot, it reaches as
    // far past the tip (226) and as wide (104) as the blade's hit box
    {"data/boss/stage2/blade.png", 420, 256, kSprite},
    {"data/boss/stage2/lightwave.png", 64, 256, kSprite},     // stretched onto a quad
    // --- stage 3
    {"data2/stage3/suriken.png", 176, 176, kSprite},  // blade tips about its 80-pixel hit circle
    {"data2/effect/smoke.png", 64, 64, kSprite},
    {"data2/stage3/battery_big.png", 64, 100, kSprite},       // pivot (32, 35)
    {"data2/stage3/battery_small.png", 60, 40, kSprite},      // pivot (30, 10)
    {"data2/stage3/battery_base.png", 68, 80, kSprite},       // pivot (34, 68)
    {"data2/stage3/stage3_beam1.png", 64, 64, kSprite},       // bullet frames at scale 0.6
    {"data2/stage3/stage3_beam2.png", 64, 64, kSprite},
    {"data2/stage3/stage3_beam3.png", 64, 256, kSprite},
    {"data2/stage3/rota_battery.png", 96, 96, kSprite},
    {"data2/stage3/rota_battery2.png", 96, 96, kSprite},
    {"data2/stage3/static_battery.png", 64, 96, kSprite},
    {"data2/stage3/canon_into_base.png", 96, 96, kSprite},
    {"data2/stage3/canon_into_up.png", 48, 96, kSprite},
    {"data2/stage3/gnfield.png", 256, 256, kSprite},
    {"data2/stage3/mboss_base.png", 256, 256, kSprite},
    {"data2/stage3/3boss_blade01.png", 128, 256, kSprite},
    {"data2/stage3/3boss_blade02.png", 128, 256, kSprite},    // pivot (64, 220)
    {"data2/stage3/3boss_wing01.png", 1024, 1024, kSprite},  // pivot (300, 800), mirrored (724, 800)
    {"data2/stage3/3boss_wing02.png", 1024, 1024, kSprite},
    {"data2/stage3/jumpgate.png", 256, 256, kSprite},         // drawn flat at scale 2.5
    {"data2/stage3/generator.png", 120, 120, kSprite},        // slides out from behind the head
    {"data2/stage3/bc_01.png", 200, 180, kSprite},            // the core's top piece
    {"data2/stage3/back.png", 800, 1024, kBackground},        // the shaft's back, a tile every 500
    // --- stage 4 and 5
    {"data2/stage4/bee_bit.png", 48, 48, kSprite},
    {"data2/stage4/bit.png", 64, 64, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_corolla01.png", 256, 256, kSprite},
    {"data\\stage_background\\stage2bg\\flower4.png", 128, 128, kSprite},
    {"data\\stage_background\\stage2bg\\flower2.png", 128, 128, kSprite},
    {"data\\stage_background\\stage2bg\\flower1.png", 128, 128, kSprite},
    // --- stage 2: its road, ivy, flowers, petals, the boss wall and the beat layers
    {"data\\stage_background\\stage2bg\\stage2_bg1.png", 1024, 640, kSprite},  // waving strips, 100 of 6 rows
    {"data\\stage_background\\stage2bg\\stage2_bg2.png", 1024, 512, kBackground},  // the flowing curtain, three copies high
    {"data\\stage_background\\stage2bg\\stage2_bg3.png", 1024, 1024, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_glunge1.png", 512, 512, kSprite},  // turning at scale 1.5-2
    {"data\\stage_background\\stage2bg\\stage2bg_glunge2.png", 512, 512, kSprite},  // turning at scale 1.5-2.5
    {"data\\stage_background\\stage2bg\\stage2_bglight.png", 512, 512, kSprite},
    {"data\\stage_background\\stage2bg\\bg_tsuta01.png", 800, 800, kSprite},  // turned about a pivot near the bottom right
    {"data\\stage_background\\stage2bg\\bg_tsuta02.png", 800, 800, kSprite},
    {"data\\stage_background\\stage2bg\\bg_tsuta03.png", 800, 800, kSprite},
    {"data\\stage_background\\stage2bg\\bg_tsuta04.png", 800, 800, kSprite},
    {"data\\stage_background\\stage2bg\\bg_tsuta05.png", 800, 800, kSprite},
    {"data\\stage_background\\stage2bg\\bg_tsuta06.png", 800, 800, kSprite},
    {"data\\stage_background\\stage2bg\\flower_glow.png", 256, 256, kSprite},
    {"data\\stage_background\\stage2bg\\flower3.png", 128, 128, kSprite},
    {"data\\stage_background\\stage2bg\\flower5.png", 128, 128, kSprite},
    {"data\\stage_background\\stage2bg\\flower6.png", 128, 128, kSprite},
    {"data\\stage_background\\stage2bg\\flower_head1.png", 256, 256, kSprite},
    {"data\\stage_background\\stage2bg\\flower_head2.png", 256, 256, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal01.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal02.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal03.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal04.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal05.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_patal06.png", 96, 96, kSprite},
    {"data\\stage_background\\stage2bg\\stage2bg_moji.png", 1024, 512, kBackground},  // drawn opaque in additive blending
    {"data\\stage_background\\stage2bg\\2boss_bg02.png", 160, 128, kSprite},  // wall tiles 140 apart, rows 120 apart
    {"data\\stage_background\\bg_shin2boss01.png", 1024, 1024, kSprite},
    {"data\\stage_background\\bg_shin2boss02.png", 1024, 1024, kSprite},
    {"data\\stage_background\\bg_shin2boss03.png", 1024, 1024, kSprite},
    {"data\\stage_background\\bg_shin2boss04.png", 1024, 1024, kSprite},
    {"data\\stage_background\\bg_shin2boss05.png", 1024, 1024, kSprite},
    // --- the title and menu background: menu_bg04 tiles on a 512 grid
    {"data\\graphic\\menu_bg01.png", 512, 512, kSprite},  // at scale 2
    {"data\\graphic\\menu_bg02.png", 512, 512, kSprite},  // at scale 3
    {"data\\graphic\\menu_bg03.png", 512, 512, kSprite},  // at scale 2
    {"data\\graphic\\menu_bg04.png", 512, 512, kBackground},
    {"data\\graphic\\menu_bg05.png", 1024, 1024, kSprite},
    {"data\\graphic\\menu_ring01.png", 512, 512, kSprite},  // about the left edge's middle
    {"data\\graphic\\menu_ring02.png", 512, 512, kSprite},
    {"data\\graphic\\menu_ring03.png", 512, 512, kSprite},
    {"data\\graphic\\menu_ring04.png", 512, 512, kSprite},
    {"data\\graphic\\menu_line.png", 1024, 32, kSprite},
    {"data\\graphic\\menu_line2.png", 1024, 32, kSprite},
    {"data\\graphic\\menu_particle.png", 64, 64, kSprite},
    // --- stage backgrounds: the scroll tiles are 1024 square, the terrain pieces smaller
    {"data\\stage_background\\noscroll01.png", 1024, 1024, kBackground},
    {"data\\stage_background\\scroll01.png", 1024, 1024, kSprite},
    {"data\\stage_background\\scroll02.png", 1024, 1024, kSprite},
    {"data\\stage_background\\scroll03.png", 800, 800, kSprite},  // wraps every 800
    {"data\\stage_background\\yoko_scroll01.png", 1024, 1024, kSprite},
    {"data\\stage_background\\moyou_01.png", 1024, 1024, kSprite},
    {"data\\stage_background\\moyou_02.png", 1024, 1024, kSprite},
    {"data\\stage_background\\moyou_03.png", 1024, 1024, kSprite},
    {"data\\stage_background\\scroll_bg05.png", 1024, 1024, kSprite},
    {"data\\stage_background\\chikei_01.png", 512, 512, kSprite},
    {"data\\stage_background\\chikei_02.png", 512, 512, kSprite},
    {"data\\stage_background\\chikei_03.png", 384, 384, kSprite},
    {"data\\stage_background\\chikei_04.png", 384, 384, kSprite},
    {"data2\\effect\\loop1.png", 256, 128, kSprite},          // pivot (128, 64) at scale 2
    {"data2\\effect\\loop2.png", 256, 128, kSprite},
    {"data2\\effect\\loop3.png", 256, 128, kSprite},
    {"data2\\effect\\loop4.png", 256, 128, kSprite},
    {"data2\\effect\\start1.png", 256, 128, kSprite},
    {"data2\\effect\\end1.png", 256, 128, kSprite},
    // --- full-screen overlays: approach warning, welcome, boss sequences
    {"data\\graphic\\bg_boss_access.png", 400, 64, kSprite},      // pulsing caption
    {"data\\graphic\\bg_boss_becare.png", 800, 40, kSprite},      // banner, two copies 793 apart
    {"data\\graphic\\bg_boss_moji01.png", 400, 80, kSprite},
    {"data\\graphic\\bg_boss_resonate01.png", 64, 256, kSprite},  // streaks
    {"data\\graphic\\bg_boss_resonate02.png", 64, 256, kSprite},
    {"data\\graphic\\bg_boss_ring01.png", 256, 256, kSprite},
    {"data\\graphic\\bg_boss_ring02.png", 256, 256, kSprite},
    {"data\\graphic\\bg_boss_ring03.png", 256, 256, kSprite},
    {"data\\graphic\\bg_boss_ring04.png", 256, 256, kSprite},
    {"data\\graphic\\bg_boss01.png", 800, 600, kSprite},          // full-screen layers
    {"data\\graphic\\bg_boss02.png", 800, 600, kSprite},
    {"data\\graphic\\bg_boss03.png", 800, 600, kSprite},
    {"data\\graphic\\bg_boss04.png", 800, 600, kSprite},
    {"data\\graphic\\bg_welcome_before.png", 400, 80, kSprite},
    {"data\\boss_effect\\boss_explosion01.png", 256, 256, kSprite},
    {"data\\boss_effect\\boss_explosion02.png", 256, 256, kSprite},
    {"data\\boss_effect\\boss_explosion03.png", 256, 256, kSprite},
    {"data\\boss_effect\\boss_explosion04.png", 256, 256, kSprite},
    {"data\\boss_effect\\boss_explosion05.png", 64, 256, kSprite},  // stretched on streaks
    {"data\\continue_effect\\continue_noise.png", 512, 64, kBackground},
    {"data\\graphic\\bloom.png", 512, 128, kSprite},
    {"data\\graphic\\killerinstinct.png", 512, 128, kSprite},
    {"data\\bosssummon\\summon_bg01.png", 800, 600, kBackground},
    {"data\\bosssummon\\summon_bg02.png", 800, 600, kSprite},
    {"data\\bosssummon\\summon_bg03.png", 800, 600, kSprite},
    {"data\\bosssummon\\summon_ring01.png", 512, 512, kSprite},
    {"data\\bosssummon\\summon_ring02.png", 256, 256, kSprite},
    {"data\\bosssummon\\summon_message.png", 512, 512, kSprite},
    {"data\\bosssummon\\summon_ms_go.png", 400, 100, kSprite},
    {"data\\bosssummon\\summon_ms_ready.png", 400, 100, kSprite},
    {"data\\bosssummon\\summon_line_vertical.png", 64, 600, kSprite},
    {"data\\bosssummon\\summon_charactor.png", 400, 600, kSprite},
    // --- stage 3: full-screen backdrops and rings drawn about the centre
    {"stage3bg\\stage3_haikei01.png", 800, 600, kBackground},
    {"stage3bg\\stage3_haikei02.png", 800, 600, kBackground},
    {"stage3bg\\stage3_haikei03.png", 800, 600, kBackground},
    {"stage3bg\\stage3_greenmoyou.png", 512, 512, kSprite},  // three, turning, added
    {"stage3bg\\stage3_mosaic.png", 800, 600, kSprite},      // added over the whole screen
    {"stage3bg\\stage3_ring01.png", 1024, 1024, kSprite},    // at scale 0.5
    {"stage3bg\\stage3_ring02.png", 640, 640, kSprite},
    {"stage3bg\\stage3_ring03.png", 800, 800, kSprite},      // at scale 0.5
    {"stage3bg\\stage3_ring04.png", 1024, 1024, kSprite},
    {"stage3bg\\stage3_ring05.png", 512, 512, kSprite},      // from scale 2 down to 0.7
    // --- stage 3: model textures (wall slabs 420 x 900, cubes)
    {"stage3bg\\stage3_pillar01.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar02.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar03.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar04.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar05.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar06.png", 256, 512, kBackground},
    {"stage3bg\\stage3_pillar07.png", 256, 512, kBackground},
    {"stage3bg\\stage3_cube.png", 128, 128, kSprite},
    {"data\\falsewarning\\electronpattern.png", 256, 256, kSprite},
    {"data\\falsewarning\\wave.png", 256, 256, kSprite},
    {"data\\falsewarning\\f_warining.png", 512, 64, kSprite},     // at (144, 268)
    // --- stage 4: the 3D flight's textures. The lattice, water, glass and
    // terrain band are laid side by side (their width is the quad's size) and
    // scroll, so each tiles seamlessly on its own 512; the pattern steps on
    // a 256 grid.
    {"data\\stage_background\\stage4bg\\firewall.png", 256, 256, kSprite},   // the plants' ring, u around
    {"data\\stage_background\\stage4bg\\4boss_particle.png", 32, 32, kSprite},
    {"data\\stage_background\\stage4bg\\flower01.png", 64, 64, kSprite},
    {"data\\stage_background\\stage4bg\\leaf02.png", 64, 64, kSprite},
    {"data\\stage_background\\stage4bg\\dummy.png", 32, 32, kSprite},       // branch segments
    {"data\\stage_background\\stage4bg\\line02.png", 64, 64, kSprite},      // ribbons, u across
    {"data\\stage_background\\stage4bg\\circle.png", 256, 256, kSprite},
    {"data\\stage_background\\stage4bg\\skybox\\hikari.png", 256, 256, kSprite},
    {"data\\stage_background\\stage4bg\\bg_glass.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\sun.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\minamo.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\pattarn.png", 256, 256, kSprite},
    {"data\\stage_background\\stage4bg\\kousi.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\open_the_gate.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\stage4chikei.png", 512, 512, kSprite},
    // --- stage 4 boss: tube skins (u around, v along), the light band, noise
    // and the skybox faces
    {"data\\stage_background\\stage4bg\\4boss_texture1.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\4boss_texture2.png", 256, 256, kSprite},
    {"data\\stage_background\\stage4bg\\4boss_texture3.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\4boss_skybox.png", 256, 256, kSprite},
    {"data\\stage_background\\stage4bg\\analogtv_effect.png", 256, 128, kSprite},
    {"data\\stage_background\\stage4bg\\skybox\\top.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\skybox\\side1.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\skybox\\side2.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\skybox\\side3.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\skybox\\side4.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\skybox\\bottom.png", 256, 256, kBackground},
    {"data\\stage_background\\stage4bg\\enemylevelup.png", 512, 512, kSprite},
    {"data\\stage_background\\stage4bg\\4boss_particle_2.png", 32, 32, kSprite},
    {"data\\stage_background\\stage4bg\\emergency_gr.png", 512, 64, kSprite},
    // --- stage 5: a ribbon's cross-section (only its top row is read), a ring
    // shown at 0.3 to 3.1, a panorama doubled into the 1024-wide tube texture
    {"data\\stage_background\\stage5bg\\stage5line.png", 32, 64, kSprite},
    {"data\\stage_background\\stage5bg\\firering.png", 512, 512, kSprite},
    {"data\\stage_background\\stage5bg\\stage5bg_tex.png", 512, 512, kSprite},
};

}  // namespace

std::span<const ImageLook> ImageLooks() { return kLooks; }

}  // namespace sample_data
