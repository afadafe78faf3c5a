#pragma once
namespace dig {
void registerInputModule();  // the input edge clearing and axis smoothing in the frame loop
}
