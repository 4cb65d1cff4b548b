# Binary files are compiled into the program: each becomes a byte array in a
# source of its own under the build folder, named after the file.
function(mirrabel_embed file out_var)
  get_filename_component(name ${file} NAME)
  string(MAKE_C_IDENTIFIER ${name} symbol)
  set(input ${CMAKE_SOURCE_DIR}/${file})
  set(output ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()

# A picture of resources/ compiled in already decoded: tools/embed_picture
# reads the PNG and writes a source of its colours and one index a pixel, a
# gfx::IndexedPicture named `symbol`. The build fails on a picture it cannot
# read or of more than 256 colours.
function(mirrabel_embed_picture file symbol out_var)
  set(output ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed_picture ${file} ${symbol} ${output}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS embed_picture ${CMAKE_SOURCE_DIR}/${file}
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
