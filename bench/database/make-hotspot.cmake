# Writes the description of a content database whose HotSpot table holds ROWS rows, for the
# engine's benchmark. Tags are distinct and spread out of table order, as a real table's are.
# Usage: cmake -DROWS=100000 -DOUTPUT=hotspot.txt -P make-hotspot.cmake
set(kinds J T B I A F V W)
function(hotspot_row i row)
  # 7919 and the prime 1000003 are coprime, so the tags of distinct rows differ.
  math(EXPR tag "(${i} * 7919) % 1000003")
  math(EXPR kind "${i} % 8")
  list(GET kinds ${kind} tipo)
  set(${row} "${tag} | ${tipo} | L${i}.RTF | null | null" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/write-rows.cmake)
write_rows("table HotSpot\ncolumn Tag long\ncolumn Tipo text 1\ncolumn FileName text 255\ncolumn Precedente text 50\ncolumn Successiva text 50\nindex Tag unique Tag\nrows\n"
           hotspot_row)
