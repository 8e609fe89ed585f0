# Copies each default Data file beside the executable only when it is absent there, so a
# user's antenna list, settings and tips are never overwritten by a build.
file(MAKE_DIRECTORY "${DEST}")
file(GLOB defaults "${SRC}/*")
foreach(f IN LISTS defaults)
  get_filename_component(name "${f}" NAME)
  if(NOT EXISTS "${DEST}/${name}")
    file(COPY "${f}" DESTINATION "${DEST}")
  endif()
endforeach()
