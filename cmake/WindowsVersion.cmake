# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The numbers of the Windows programs' version resources, from the version:
# PENNALO_FILE_VERSION (1.1.0.0), PENNALO_FILE_VERSION_COMMAS (1,1,0,0) and
# PENNALO_FILE_FLAGS, which marks a development build ("1.1~dev") as a
# pre-release; its strings say so in full.
set(pennalo_patch 0)
if(PROJECT_VERSION_PATCH)
  set(pennalo_patch ${PROJECT_VERSION_PATCH})
endif()
set(PENNALO_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${pennalo_patch}.0)
set(PENNALO_FILE_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${pennalo_patch},0)
if(PENNALO_VERSION MATCHES "~")
  set(PENNALO_FILE_FLAGS VS_FF_PRERELEASE)
else()
  set(PENNALO_FILE_FLAGS 0)
endif()
