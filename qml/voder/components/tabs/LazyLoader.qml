import QtQuick

// A page created when it is first needed: at once while available, or, in the developer's
// lazy mode (setting lazyLoadTabs and _debug both on), when it is first shown. Never
// destroyed before the loader.
Loader {
    id: lazyLoader
    required property var lazyComponent
    property bool isCurrent: false
    property bool isAvailable: false
    readonly property bool loaded: status === Loader.Ready

    function _lazyMode() {
        return typeof _debug !== "undefined" && _debug === true && typeof appWindow !== "undefined" && !!appWindow
                && !!appWindow.generalSettings && appWindow.generalSettings.lazyLoadTabs === true
    }
    function checkLoad() {
        if (!isAvailable || sourceComponent)
            return
        if (!_lazyMode() || isCurrent)
            sourceComponent = lazyComponent
    }

    onIsCurrentChanged: checkLoad()
    onIsAvailableChanged: checkLoad()
    Component.onCompleted: checkLoad()
}
