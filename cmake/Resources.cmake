# Binary resources (the shipped draws, the picture, the icon) are compiled
# into the program: each file in resources/ listed below becomes a byte array
# reachable through resources/Embedded.h.
set(MIRRABEL_EMBEDDED
  draw_history.bin
  bitmap_1.png
  qm_icon.png
)

set(embedded_sources)
foreach(file ${MIRRABEL_EMBEDDED})
  string(MAKE_C_IDENTIFIER ${file} symbol)
  set(input ${CMAKE_SOURCE_DIR}/resources/${file})
  set(output ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    VERBATIM)
  list(APPEND embedded_sources ${output})
endforeach()

file(GLOB resource_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.cpp)
add_library(mirrabel_resources STATIC ${embedded_sources} ${resource_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(mirrabel_resources PUBLIC ${CMAKE_SOURCE_DIR})
# The pictures are decoded with the platform's PNG reader, and the platform
# draws with the font table here: the two static libraries need each other.
target_link_libraries(mirrabel_resources PUBLIC mirrabel_platform)
