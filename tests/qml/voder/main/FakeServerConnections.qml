import QtQuick

// The sorted connection profiles: title and id per row, looked up by id as the console's model does.
ListModel {
    ListElement { title: "Main pair"; profileId: "p1" }
    ListElement { title: "Spare pair"; profileId: "p2" }
    function rowOf(id) {
        for (let row = 0; row < count; ++row)
            if (get(row).profileId === id)
                return row
        return -1
    }
    function idAt(row) { return row >= 0 && row < count ? get(row).profileId : "" }
}
