# Included by the make-*.cmake scripts: writes to OUTPUT the head of a table's description,
# ROWS rows, each the text that make_row(i row) sets, and the closing "end".
function(write_rows head make_row)
  file(WRITE "${OUTPUT}" "${head}")
  # Appended a thousand rows at a time: one growing string would be copied on every row.
  set(text "")
  math(EXPR last "${ROWS} - 1")
  foreach(i RANGE ${last})
    cmake_language(CALL ${make_row} ${i} row)
    string(APPEND text "${row}\n")
    math(EXPR chunk "${i} % 1000")
    if(chunk EQUAL 999 OR i EQUAL last)
      file(APPEND "${OUTPUT}" "${text}")
      set(text "")
    endif()
  endforeach()
  file(APPEND "${OUTPUT}" "end\n")
endfunction()
