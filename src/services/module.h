#pragma once
namespace dig {
void registerServicesModule();  // the ad and analytics facades
}
