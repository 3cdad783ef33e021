import QtQuick
import voder.gui

// The tab of one loader: hidden, and without width, while its page is not available.
HighlightedTabButton {
    required property var loader
    visible: loader ? loader.isAvailable : false
    width: visible ? implicitWidth : 0
}
