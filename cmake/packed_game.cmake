# ORBALUNE_PACK_DATA: besides the loose game folder, build <build>/game-packed,
# where every data directory is a "dat" archive made by our packer. Run the
# game from there to play from archives; the test build runs suites on it.
option(ORBALUNE_PACK_DATA "Also pack the sample data into archives (<build>/game-packed)" OFF)
if(ORBALUNE_PACK_DATA AND TARGET sample_data AND TARGET orbalune_pack)
  set(ORBALUNE_PACKED_GAME_DIR ${CMAKE_BINARY_DIR}/game-packed)
  set(packed_stamp ${CMAKE_BINARY_DIR}/game_packed.stamp)
  add_custom_command(
    OUTPUT ${packed_stamp}
    COMMAND ${CMAKE_COMMAND} -DPACKER=$<TARGET_FILE:orbalune_pack> -DSOURCE=${ORBALUNE_GAME_DIR}
            -DDEST=${ORBALUNE_PACKED_GAME_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/pack_game.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${packed_stamp}
    DEPENDS ${CMAKE_BINARY_DIR}/sample_data.stamp orbalune_pack ${CMAKE_SOURCE_DIR}/cmake/pack_game.cmake
    COMMENT "Packing the sample data into ${ORBALUNE_PACKED_GAME_DIR}"
    VERBATIM)
  add_custom_target(packed_game ALL DEPENDS ${packed_stamp})
endif()
