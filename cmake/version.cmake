# The one source of the program's version and build number (host resources use it too).
set(ZELBRIN_VERSION 0.1.0)
set(ZELBRIN_BUILD_NUMBER 7)
set(ZELBRIN_COMPANY_NAME "Zelbrin")
set(ZELBRIN_PRODUCT_NAME "Zelbrin One")
# Hosts of the update feed and of the product site's download page.
set(ZELBRIN_DOWNLOAD_HOST "download.zelbrin.example")
set(ZELBRIN_SITE_HOST "zelbrin.example")
