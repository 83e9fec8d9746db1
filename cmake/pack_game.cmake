# Packs every data directory of a game folder into "<dir>.dat" in another
# folder, so the game can run from archives alone.
#   cmake -DPACKER=<orbalune_pack> -DSOURCE=<game folder> -DDEST=<packed folder> -P pack_game.cmake
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^\\.")
    continue()
  endif()
  if(IS_DIRECTORY ${SOURCE}/${entry})
    execute_process(COMMAND ${PACKER} ${SOURCE}/${entry} ${DEST}/${entry}.dat RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "packing ${entry} failed")
    endif()
  else()
    file(COPY ${SOURCE}/${entry} DESTINATION ${DEST})
  endif()
endforeach()
