import QtQuick
import QtTest

// The kit's gallery page, shot by `make screenshots` as kit-editors-light.png and
// kit-editors-dark.png once every dialog of it is open; in a plain run the shots are only drawn.
TestCase {
    id: testCase
    name: "KitGallery"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    Component {
        id: galleryComponent
        KitGallery {}
    }

    function test_screenshots() {
        const gallery = createTemporaryObject(galleryComponent, testCase)
        verify(gallery)
        tryCompare(gallery, "dialogsShown", true)
        for (const name of ["warning", "unsaved", "loading"])
            tryVerify(() => findChild(gallery, name + "Dialog").opened, 5000, name + " is open")
        compare(_screenshots.take(testCase.Window.window, "kit-editors"), "")
    }
}
