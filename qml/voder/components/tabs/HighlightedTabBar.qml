import QtQuick
import QtQuick.Controls.Basic as Basic

// The tab row of HighlightedTabButtons; highlighted while its area holds the focus.
Basic.TabBar {
    property bool highlighted: true
    font.pixelSize: 14
}
