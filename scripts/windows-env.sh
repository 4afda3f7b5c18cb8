# Sourced by the Windows scripts: where the cross-built Qt and Expat live.
MEKARO_WINDOWS_QT_DEB=6.4.2+dfsg-10
# Expat comes from the newest source package of the release (security fixes included).
MEKARO_WINDOWS_VERSION="qt${MEKARO_WINDOWS_QT_DEB%%+*}-expat2.5.0-v1"
MEKARO_WINDOWS_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/mekaro"
MEKARO_WINDOWS_PREFIX="$MEKARO_WINDOWS_CACHE/windows-$MEKARO_WINDOWS_VERSION"
export MEKARO_WINDOWS_PREFIX
