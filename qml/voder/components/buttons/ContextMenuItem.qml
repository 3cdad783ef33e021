import QtQuick
import QtQuick.Controls

// A menu item with the kit's small padding.
MenuItem {
    padding: 3
}
