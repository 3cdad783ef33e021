import QtQuick
import QtQuick.Layouts
import voder.gui

// A whole-number field of an aggregate: the placeholder while the members differ, and an
// untouched differing value is never written.
ObjectIntTextField {
    property bool different: false
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    emptyMeansUntouched: different
    placeholderText: different && object ? object.differentPlaceholderText : ""
}
