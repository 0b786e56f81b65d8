# Resources of the UI library, taken from the Debian packages at build time:
# Qt's own control texts, the fonts and the icon font.
set(ZELBRIN_QT_TRANSLATIONS_DIR /usr/share/qt6/translations)
qt_add_resources(zelbrin_ui zelbrin_qt_translations
  PREFIX /translations
  BASE ${ZELBRIN_QT_TRANSLATIONS_DIR}
  FILES ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_pl.qm
        ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_ru.qm
        ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_uk.qm)

# Fonts: Inter for the screens, a copy of Inter with tabular digits ("Inter Tabular") for
# figures, a copy of Roboto without ligatures ("Roboto Document") for the order document.
set(ZELBRIN_PYTHON /usr/bin/python3)
set(ZELBRIN_INTER_DIR /usr/share/fonts/opentype/inter)
set(ZELBRIN_ROBOTO_DIR /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(ZELBRIN_FONT_OUT ${CMAKE_BINARY_DIR}/generated/fonts)
file(MAKE_DIRECTORY ${ZELBRIN_FONT_OUT})
set(ZELBRIN_INTER_WEIGHTS Regular Medium SemiBold Bold)
set(zelbrin_font_files)
foreach(weight IN LISTS ZELBRIN_INTER_WEIGHTS)
  set(source ${ZELBRIN_INTER_DIR}/Inter-${weight}.otf)
  set(tabular ${ZELBRIN_FONT_OUT}/InterTabular-${weight}.otf)
  add_custom_command(OUTPUT ${tabular}
    COMMAND ${ZELBRIN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/make_tabular_font.py ${source} ${tabular} "Inter Tabular"
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/make_tabular_font.py
    COMMENT "Inter ${weight} with tabular digits")
  configure_file(${source} ${ZELBRIN_FONT_OUT}/Inter-${weight}.otf COPYONLY)
  list(APPEND zelbrin_font_files ${ZELBRIN_FONT_OUT}/Inter-${weight}.otf ${tabular})
endforeach()
# The document's Roboto draws no ligatures, so its PDF text layer carries plain letters.
foreach(weight Regular Bold)
  set(source ${ZELBRIN_ROBOTO_DIR}/Roboto-${weight}.ttf)
  set(unligated ${ZELBRIN_FONT_OUT}/Roboto-${weight}.ttf)
  add_custom_command(OUTPUT ${unligated}
    COMMAND ${ZELBRIN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/make_unligated_font.py ${source} ${unligated} "Roboto Document"
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/make_unligated_font.py
    COMMENT "Roboto ${weight} without ligatures")
  list(APPEND zelbrin_font_files ${unligated})
endforeach()

# Icons: the Material Design icon font and its name -> code point table.
set(ZELBRIN_MDI_DIR /usr/share/fonts-materialdesignicons-webfont)
set(zelbrin_icon_table ${ZELBRIN_FONT_OUT}/mdi_codepoints.txt)
add_custom_command(OUTPUT ${zelbrin_icon_table}
  COMMAND ${ZELBRIN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/make_icon_table.py
          ${ZELBRIN_MDI_DIR}/css/materialdesignicons.css ${zelbrin_icon_table}
  DEPENDS ${ZELBRIN_MDI_DIR}/css/materialdesignicons.css ${PROJECT_SOURCE_DIR}/cmake/make_icon_table.py
  COMMENT "Icon name table")
configure_file(${ZELBRIN_MDI_DIR}/fonts/materialdesignicons-webfont.ttf
  ${ZELBRIN_FONT_OUT}/materialdesignicons-webfont.ttf COPYONLY)
list(APPEND zelbrin_font_files ${ZELBRIN_FONT_OUT}/materialdesignicons-webfont.ttf ${zelbrin_icon_table})

qt_add_resources(zelbrin_ui zelbrin_fonts
  PREFIX /fonts
  BASE ${ZELBRIN_FONT_OUT}
  FILES ${zelbrin_font_files})
