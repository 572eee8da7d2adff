# Writes the description of a content database whose HotSpot table holds ROWS rows, for the
# engine's benchmark. Tags are distinct and spread out of table order, as a real table's are.
# Usage: cmake -DROWS=100000 -DOUTPUT=hotspot.txt -P make-hotspot.cmake
set(kinds J T B I A F V W)
set(text "table HotSpot\ncolumn Tag long\ncolumn Tipo text 1\ncolumn FileName text 255\n")
string(APPEND text "column Precedente text 50\ncolumn Successiva text 50\nindex Tag unique Tag\nrows\n")
file(WRITE "${OUTPUT}" "${text}")
# Appended a thousand rows at a time: one growing string would be copied on every row.
set(text "")
math(EXPR last "${ROWS} - 1")
foreach(i RANGE ${last})
  # 7919 and the prime 1000003 are coprime, so the tags of distinct rows differ.
  math(EXPR tag "(${i} * 7919) % 1000003")
  math(EXPR kind "${i} % 8")
  list(GET kinds ${kind} tipo)
  string(APPEND text "${tag} | ${tipo} | L${i}.RTF | null | null\n")
  math(EXPR chunk "${i} % 1000")
  if(chunk EQUAL 999 OR i EQUAL last)
    file(APPEND "${OUTPUT}" "${text}")
    set(text "")
  endif()
endforeach()
file(APPEND "${OUTPUT}" "end\n")
