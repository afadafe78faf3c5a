#pragma once
namespace dig {
void registerLevelModule();  // the level frame, vehicle selection and input, level content
}
