# Demo configuration beside the built program: the settings file, the stop lists in
# listes/, two output folders and a small generated sample set, so that talverne
# starts into something usable. A file already there is never replaced, so what a
# user changed there survives every build.
#
# Included from the top CMakeLists.txt; run with -P by the build to do the copying.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: DEMO_STAGING (the configured settings file), DEMO_SOURCE (demo/),
  # DEMO_DIR (the program's folder), DEMO_OUTPUT (output folders to make).
  if(NOT EXISTS "${DEMO_DIR}/talverne.ini")
    file(COPY "${DEMO_STAGING}/talverne.ini" DESTINATION "${DEMO_DIR}")
  endif()
  file(GLOB stop_lists "${DEMO_SOURCE}/listes/*.pipes")
  file(MAKE_DIRECTORY "${DEMO_DIR}/listes")
  foreach(list IN LISTS stop_lists)
    get_filename_component(name "${list}" NAME)
    if(NOT EXISTS "${DEMO_DIR}/listes/${name}")
      file(COPY "${list}" DESTINATION "${DEMO_DIR}/listes")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${DEMO_OUTPUT}" "${DEMO_OUTPUT}/essais")
  return()
endif()

# The demo lies where talverne lands.
get_target_property(demo_dir talverne RUNTIME_OUTPUT_DIRECTORY)
if(NOT demo_dir)
  set(demo_dir "${CMAKE_CURRENT_BINARY_DIR}")
endif()
set(demo_samples "${demo_dir}/demo-sons")
set(demo_output "${demo_dir}/demo-odf")

# The settings file writes its folders as the Windows program's users did, with "\".
string(REPLACE "/" "\\" demo_samples_win "${demo_samples}")
string(REPLACE "/" "\\" demo_output_win "${demo_output}")
set(demo_staging "${CMAKE_CURRENT_BINARY_DIR}/demo-staging")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/demo/talverne.ini.in" "${demo_staging}/talverne.ini" @ONLY)

add_executable(make_demo_samples tools/make_demo_samples.cpp)
target_link_libraries(make_demo_samples PRIVATE talverne_generation)

file(GLOB demo_stop_lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/demo/listes/*.pipes")
add_custom_target(demo ALL
  COMMAND "${CMAKE_COMMAND}" "-DDEMO_STAGING=${demo_staging}" "-DDEMO_SOURCE=${CMAKE_CURRENT_SOURCE_DIR}/demo"
          "-DDEMO_DIR=${demo_dir}" "-DDEMO_OUTPUT=${demo_output}" -P "${CMAKE_CURRENT_LIST_FILE}"
  COMMAND make_demo_samples "${demo_samples}" ${demo_stop_lists}
  COMMENT "Demo configuration beside talverne"
  VERBATIM)
