# Resources of the UI library, taken from the Debian packages at build time:
# Qt's own control texts, the fonts and the icon font.
set(ZELBRIN_QT_TRANSLATIONS_DIR /usr/share/qt6/translations)
qt_add_resources(zelbrin_ui zelbrin_qt_translations
  PREFIX /translations
  BASE ${ZELBRIN_QT_TRANSLATIONS_DIR}
  FILES ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_pl.qm
        ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_ru.qm
        ${ZELBRIN_QT_TRANSLATIONS_DIR}/qtbase_uk.qm)
