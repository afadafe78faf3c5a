// The privacy text a page at a time: `source` is the label the privacy text is loaded into
// (kept hidden), `page` the label the player reads; NEXT and BACK turn the pages, and
// `pageInfo` says "PAGE 1 / 3". Lines wider than the panel are the text's own business (the
// packaged text is wrapped at 92 columns).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class PrivacyTextPages : public Component {
  public:
    Ref<Text> source;
    Ref<Text> page;
    Ref<Text> pageInfo;
    int linesPerPage = 14;
    int current = 0;  // the page shown, counting from 0

    void update() override;

    void NextPage();
    void PreviousPage();
    int pageCount() const;

    static void describe(TypeBuilder<PrivacyTextPages>& t);
};

}  // namespace dig
