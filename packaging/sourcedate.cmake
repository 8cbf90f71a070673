# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack before it packs the installer (CPACK_PRE_BUILD_SCRIPTS): the
# installer keeps each file's time, so every file it packs is dated
# SOURCE_DATE_EPOCH, the commit's time, rather than the time it was built.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
        -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
        COMMAND_ERROR_IS_FATAL ANY)
endif()
