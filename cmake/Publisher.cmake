# The publisher's values for the install and the package, read from shell/Publisher.h (the one
# place a publisher edits), and the program's reverse-DNS id made from the home page's domain
# and the program's name: https://ostrel.example.org/ and Ostrelsim give
# org.example.ostrel.Ostrelsim. The id names the desktop entry, the icon and the AppStream
# file, and reaches the code through the generated shell/ProductVersion.h.
function(ostrel_publisher_value out name)
  file(READ ${PROJECT_SOURCE_DIR}/shell/Publisher.h _header)
  string(REGEX MATCH "inline constexpr char ${name}\\[\\] = \"([^\"]*)\"" _found "${_header}")
  set(_value "${CMAKE_MATCH_1}")
  if(NOT _found)
    message(FATAL_ERROR "shell/Publisher.h has no ${name}")
  endif()
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

ostrel_publisher_value(OSTREL_PRODUCT_NAME ProductName)
ostrel_publisher_value(OSTREL_PROGRAM_NAME ProgramName)
ostrel_publisher_value(OSTREL_DESCRIPTION FileDescription)
ostrel_publisher_value(OSTREL_HOME_PAGE HomePageAddress)
ostrel_publisher_value(OSTREL_MAINTAINER_EMAIL MaintainerEMail)

string(REGEX REPLACE "^[a-z]+://([^/:]+).*" "\\1" _host "${OSTREL_HOME_PAGE}")
string(REPLACE "." ";" _labels "${_host}")
list(REVERSE _labels)
list(JOIN _labels "." _reversed)
set(OSTREL_APP_ID "${_reversed}.${OSTREL_PROGRAM_NAME}")
