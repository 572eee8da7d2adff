# Writes the description of a content database whose Bibliografia table holds ROWS entries, for
# the engine's search benchmark. Descriptions read like the edition's: authors, a title, a
# journal and its volume and pages, about a hundred characters, in mixed letter case.
# Usage: cmake -DROWS=100000 -DOUTPUT=bibliografia.txt -P make-bibliography.cmake
set(authors Bruvik Hallveig Pavanel Fenwright Iversund Castrani Hobart Tessaro Keldar Solbakk
            Dallapina Rasmund Corvin Serravalle Maltese Velsino Imbriani Okafield Perrault Fermanti
            Marenzi Quaranzi Grotto)
set(titles "Zonal anatomy of the human prostate in serial sections"
           "The transition zone from birth to old age"
           "Androgen receptor density in hyperplastic nodules"
           "Smooth muscle of the bladder neck: a morphometric study"
           "Prostate volume in twins (a registry study)"
           "Growth factors in the prostatic stroma"
           "Oestrogens and the ageing prostate"
           "PSA, volume and symptoms: a cross-sectional study"
           "Three-dimensional reconstruction from ultrasound"
           "Prevalence of histological hyperplasia in an autopsy series"
           "Lower urinary tract symptoms in a community cohort"
           "Natural history of untreated hyperplasia over ten years"
           "Risk of acute urinary retention in men with symptoms"
           "Obesity, diabetes and gland volume"
           "Physical activity and voiding symptoms")
set(journals "Urologia Castelm" "Scand J Endourol" "Prostate Res" "J Urol Adriat" "Clin Androl Rev"
             "Acta Urol Kestrup" "Eur Arch Urodyn")
function(bibliography_row i row)
  # Coprime steps through each list, so that neighbouring entries differ in every part.
  math(EXPR a "${i} % 23")
  math(EXPR b "(${i} * 7 + 3) % 23")
  math(EXPR t "(${i} * 4) % 15")
  math(EXPR j "(${i} / 3) % 7")
  math(EXPR year "1980 + ${i} % 18")
  math(EXPR volume "1 + ${i} % 149")
  math(EXPR page "10 + (${i} * 37) % 800")
  math(EXPR end "${page} + 7 + ${i} % 5")
  list(GET authors ${a} first)
  list(GET authors ${b} second)
  list(GET titles ${t} title)
  list(GET journals ${j} journal)
  set(${row} "B${i} | ${first} K, ${second} M. ${title}. ${journal} ${year};${volume}:${page}-${end}." PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/write-rows.cmake)
write_rows("table Bibliografia\ncolumn Nome text 10\ncolumn Descrizione text 255\nindex Nome unique Nome\nrows\n"
           bibliography_row)
