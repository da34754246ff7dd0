# Concatenates the schema files named in FILES into OUT, each preceded by a comment
# naming its area.
set(text "-- raridi schema template: generated from src/*/schema.sql, do not edit\n")
foreach(f IN LISTS FILES)
  file(READ ${f} body)
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_LIST_DIR}/.. ${f})
  string(APPEND text "\n-- from ${rel}\n${body}\n")
endforeach()
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
