// placeholder until the game layer lands
