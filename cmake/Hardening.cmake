# The hardening Debian gives its own packages (dpkg-buildflags with
# hardening=+all): position-independent executables, a stack protector,
# fortified libc calls, format-string checks, and full RELRO (the GOT made
# read-only after every symbol is bound at start-up, -z now); and the two
# that hardening-check also asks for, stack clash protection and, on x86,
# control-flow protection. Every target is built this way, so the tests run
# the code that the package ships.
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "MIRRABEL_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()

# Fortified calls need the optimizer (glibc warns without it), and under
# AddressSanitizer they would bypass its own checks of the same calls, so the
# sanitizer and fuzz builds leave them out. The compiler may define the macro
# itself; ours replaces its value.
if(NOT MIRRABEL_SANITIZE AND NOT MIRRABEL_FUZZ)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
