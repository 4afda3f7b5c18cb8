# The fonts the tests see. A machine's own fonts (and whatever font another package brought
# onto it) must not change a result, so every test runs under a font configuration of its
# own, generated here: one folder per configuration, holding links to exactly the font
# files of the packages scripts/setup.sh installs, and the generic families (monospace,
# sans-serif, serif) bound to those fonts. No folder or rule of the system is read.
#
#   all         every family below; monospace is DejaVu Sans Mono, as on a stock desktop
#   dejavu      DejaVu alone (fonts-dejavu-core)
#   liberation  Liberation alone (fonts-liberation2)
#   noto        Noto Sans Mono as the fixed-pitch font (fonts-noto-mono), DejaVu Sans and
#               Serif for the rest (that package has no proportional face)
#
# mekaro_test_fonts() fills MEKARO_FONT_CONFIGS (the names) and, for each name,
# MEKARO_FONT_CONFIG_<name> (the path of its fonts.conf).

set(MEKARO_FONT_ROOT "/usr/share/fonts/truetype" CACHE PATH "Where the tests' font packages put their fonts")

function(mekaro_font_files out) # the files that exist of those named
  set(files "")
  foreach(file ${ARGN})
    if(EXISTS "${MEKARO_FONT_ROOT}/${file}")
      list(APPEND files "${MEKARO_FONT_ROOT}/${file}")
    else()
      message(WARNING "The tests' font ${MEKARO_FONT_ROOT}/${file} is missing: run scripts/setup.sh")
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One configuration: its fonts linked into a folder of its own, its fonts.conf beside it.
function(mekaro_font_config name mono sans serif)
  set(files ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/test-fonts")
  set(folder "${root}/${name}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  foreach(file ${files})
    get_filename_component(base "${file}" NAME)
    file(CREATE_LINK "${file}" "${folder}/${base}" SYMBOLIC)
  endforeach()
  set(MEKARO_FONT_DIR "${folder}")
  set(MEKARO_FONT_CACHE "${root}/cache-${name}")
  set(MEKARO_FONT_MONO "${mono}")
  set(MEKARO_FONT_SANS "${sans}")
  set(MEKARO_FONT_SERIF "${serif}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/fonts.conf.in" "${root}/${name}.conf" @ONLY)
  set(MEKARO_FONT_CONFIG_${name} "${root}/${name}.conf" PARENT_SCOPE)
endfunction()

macro(mekaro_test_fonts)
  # The files of each package by name: other packages (fonts-dejavu-extra, fonts-noto-core)
  # put more faces into the same folders.
  mekaro_font_files(mekaro_dejavu
    dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf dejavu/DejaVuSansMono.ttf dejavu/DejaVuSansMono-Bold.ttf
    dejavu/DejaVuSerif.ttf dejavu/DejaVuSerif-Bold.ttf)
  mekaro_font_files(mekaro_liberation
    liberation2/LiberationMono-Regular.ttf liberation2/LiberationMono-Bold.ttf
    liberation2/LiberationMono-Italic.ttf liberation2/LiberationMono-BoldItalic.ttf
    liberation2/LiberationSans-Regular.ttf liberation2/LiberationSans-Bold.ttf
    liberation2/LiberationSans-Italic.ttf liberation2/LiberationSans-BoldItalic.ttf
    liberation2/LiberationSerif-Regular.ttf liberation2/LiberationSerif-Bold.ttf
    liberation2/LiberationSerif-Italic.ttf liberation2/LiberationSerif-BoldItalic.ttf)
  mekaro_font_files(mekaro_noto noto/NotoSansMono-Regular.ttf noto/NotoSansMono-Bold.ttf)
  set(mekaro_dejavu_proportional ${mekaro_dejavu})
  list(FILTER mekaro_dejavu_proportional EXCLUDE REGEX "Mono")

  mekaro_font_config(all "DejaVu Sans Mono" "DejaVu Sans" "DejaVu Serif"
                     ${mekaro_dejavu} ${mekaro_liberation} ${mekaro_noto})
  mekaro_font_config(dejavu "DejaVu Sans Mono" "DejaVu Sans" "DejaVu Serif" ${mekaro_dejavu})
  mekaro_font_config(liberation "Liberation Mono" "Liberation Sans" "Liberation Serif" ${mekaro_liberation})
  mekaro_font_config(noto "Noto Sans Mono" "DejaVu Sans" "DejaVu Serif" ${mekaro_noto} ${mekaro_dejavu_proportional})
  set(MEKARO_FONT_CONFIGS all dejavu liberation noto)
endmacro()
