# SPDX-License-Identifier: MIT
# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the
# arm64 libraries of Debian multiarch (scripts/deps-aarch64.sh installs both). Tests run through
# Debian's user-mode emulator; it is named here because nothing registers it with the kernel.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live beside the host's in /usr, under their own multiarch directories;
# programs are never looked for there, only libraries, headers and CMake packages.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Qt's code generators (moc, uic, rcc) must be the host's: Qt 6 finds them through the host
# installation's CMake packages.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# Tool packages asked for by name (LinguistTools: lrelease) exist only for the host.
set(QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH /usr/lib/x86_64-linux-gnu/cmake CACHE STRING "")

# The programs run on the arm64 C library of multiarch (/lib/aarch64-linux-gnu), which the arm64
# libraries were built for, with its own loader (/lib/ld-linux-aarch64.so.1): `-L /` keeps the
# emulator from looking elsewhere. `-L /usr/aarch64-linux-gnu` would take the cross compiler's
# older loader instead, and that loader with the newer C library hangs in pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
