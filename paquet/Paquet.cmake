# A workstation's install: the programs (horalinea_programme_poste), their
# pictures, sounds and manual in share/horalinea, where the program looks
# for them (../share/horalinea from its own folder), a desktop entry and
# its icon; and the Debian package that `cpack` builds of it.

set(HORALINEA_DONNEES ${CMAKE_INSTALL_DATADIR}/horalinea)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/images ${PROJECT_SOURCE_DIR}/son DESTINATION ${HORALINEA_DONNEES})
install(FILES ${HORALINEA_MANUEL} DESTINATION ${HORALINEA_DONNEES})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/horalinea.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/images/logo_horalinea.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME horalinea.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horalinea)
set(CPACK_PACKAGE_VENDOR VELMIS)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Emplois du temps, cahier de texte et heures de cours d'un établissement scolaire")
# Below the summary line; cpack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VELMIS Horalinea : le programme d'un poste de travail et ses outils en ligne
de commande. Les données restent sur le serveur MariaDB de l'établissement ;
le poste lit ses paramètres de connexion dans /etc/config_velmis.ini
(écrit par horalinea-config).")
set(HORALINEA_MAINTENEUR "Horalinea <horalinea@localhost>" CACHE STRING
  "Mainteneur inscrit dans le paquet Debian")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HORALINEA_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link are found by dpkg-shlibdeps; what they
# load by name is listed: Qt's MySQL driver, Qt's French texts, the fonts of
# the printed documents, and the server's client programs that a backup
# runs. Never the server, a compiler or a solver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-mysql, qt6-translations-l10n, fonts-dejavu-core, mariadb-client")
include(CPack)
