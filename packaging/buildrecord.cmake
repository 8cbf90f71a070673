# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's build record, Bauprotokoll.txt (tools/buildrecord.sh): the
# commit, the date, the compiler and every Debian package where it is built.
function(perforon_build_record destination)
    install(CODE "execute_process(COMMAND sh \"${PROJECT_SOURCE_DIR}/tools/buildrecord.sh\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/Bauprotokoll.txt\" \"${CMAKE_CXX_COMPILER}\"
        COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
