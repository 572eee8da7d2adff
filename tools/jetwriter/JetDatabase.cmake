# jet_database(TARGET_NAME SOURCE file.txt OUTPUT path.mdb [FORMAT jet3|jet4])
# Builds the Jet database that a text description gives (tools/jetwriter/FORMAT.md) whenever
# the description or the writer changes. FORMAT overrides the description's own format line.
include_guard(GLOBAL)

function(jet_database target)
  cmake_parse_arguments(J "" "SOURCE;OUTPUT;FORMAT" "" ${ARGN})
  if(NOT J_SOURCE OR NOT J_OUTPUT)
    message(FATAL_ERROR "jet_database(${target}): SOURCE and OUTPUT are required")
  endif()
  get_filename_component(source "${J_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${J_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(format_option)
  if(J_FORMAT)
    if(NOT J_FORMAT MATCHES "^jet[34]$")
      message(FATAL_ERROR "jet_database(${target}): FORMAT must be jet3 or jet4")
    endif()
    set(format_option --format ${J_FORMAT})
  endif()
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND jetwrite ${format_option} "${source}" "${output}"
    DEPENDS jetwrite "${source}"
    COMMENT "Writing Jet database ${J_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
