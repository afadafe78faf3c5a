/*
 * Copies the packaged privacy text into shared state and hands the splash picture to a loading
 * routine, so the picture may arrive after the method has returned.
 */
#include "menus/PrivacyTextGetter.h"

#include "menus/AGameUtils.h"
#include "menus/PackagedPicture.h"
#include "menus/PrivacyText.h"

namespace dig {

void PrivacyTextGetter::onloadprivacycontent() {
    filePath = packagedFileName("UserContent.txt");
    // A failed read leaves the shared text as it was, and the picture is requested either way.
    if (auto text = readPrivacyText()) privacy_Content = *text;
    imagePath = "UserSplash.jpg";
    startRoutine(loadPackagedPicture(G_loadingsplash, imagePath));
}

void PrivacyTextGetter::describe(TypeBuilder<PrivacyTextGetter>& t) {
    t.field("filePath", &PrivacyTextGetter::filePath)
        .field("imagePath", &PrivacyTextGetter::imagePath)
        .field("G_loadingsplash", &PrivacyTextGetter::G_loadingsplash)
        .op("onloadprivacycontent", &PrivacyTextGetter::onloadprivacycontent);
}

}  // namespace dig
