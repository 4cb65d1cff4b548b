# Binary resources are compiled into the program: each file of resources/
# below becomes a byte array. The shipped draws make a library of their own
# that needs nothing (resources/DrawBlock.h); the picture and the icon belong
# to the resources library (resources/Embedded.h).
function(mirrabel_embed file out_var)
  string(MAKE_C_IDENTIFIER ${file} symbol)
  set(input ${CMAKE_SOURCE_DIR}/resources/${file})
  set(output ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()

mirrabel_embed(draw_history.bin draw_block_source)
add_library(mirrabel_drawblock STATIC ${draw_block_source})
mirrabel_layer_headers(mirrabel_drawblock resources/DrawBlock.h)

# Menus, dialog templates and the pictures' bytes, built from platform's types.
mirrabel_embed(bitmap_1.png picture_source)
mirrabel_embed(qm_icon.png icon_source)
file(GLOB resource_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.cpp)
add_library(mirrabel_resources STATIC ${picture_source} ${icon_source} ${resource_sources})
mirrabel_layer_headers(mirrabel_resources resources)
# The menus and the help table name their commands by the one id header,
# which needs nothing and is all that resources see of the shell.
add_library(mirrabel_command_ids INTERFACE)
mirrabel_layer_headers(mirrabel_command_ids shell/core/CommandIds.h)
target_link_libraries(mirrabel_resources PUBLIC mirrabel_platform mirrabel_command_ids)
